#include "host/Database.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DatabaseTarget, ServerUrisByTheirScheme) {
  EXPECT_TRUE(Database::isServerUri("postgresql://host/db"));
  EXPECT_TRUE(Database::isServerUri("postgres://host/db"));
  for (const char* file : {"postgresql.db", "/data/postgres://x", "network.db"}) {
    EXPECT_FALSE(Database::isServerUri(file)) << file;
  }
}

TEST(DatabaseTarget, DisplayNameHidesThePasswordAndLeavesTheRestAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://rep:s3cret@db.example:5433/net", "postgresql://rep:***@db.example:5433/net"},
      {"postgres://rep:p%40ss@%2Ftmp%2Fpg/net?sslmode=disable", "postgres://rep:***@%2Ftmp%2Fpg/net?sslmode=disable"},
      {"postgresql:///net?user=rep&password=s3cret&sslmode=disable",
       "postgresql:///net?user=rep&password=***&sslmode=disable"},
      {"postgresql://rep@host/net?password=s3cret", "postgresql://rep@host/net?password=***"},
      {"postgresql://host/net", "postgresql://host/net"},
      {"postgresql://host/net?x=a@b", "postgresql://host/net?x=a@b"},
      {"user:pw@file.db", "user:pw@file.db"},
      // Any URI, and libpq's keyword/value strings, taken for file names.
      {"POSTGRESQL://rep:s3cret@host/net", "POSTGRESQL://rep:***@host/net"},
      {"mysql://rep:s3cret@host/net", "mysql://rep:***@host/net"},
      {"host=db password=s3cret dbname=net", "host=db password=*** dbname=net"},
      {"host=db PASSWORD = 's3 cret' dbname=net", "host=db PASSWORD = *** dbname=net"},
      {"mypassword=file.db", "mypassword=file.db"},
  };
  for (const auto& c : cases) EXPECT_EQ(Database::displayName(c.first), c.second);
  EXPECT_EQ(Database::withoutPassword("no such file: host=db password=s3cret; s3cret", "host=db password=s3cret"),
            "no such file: host=db password=***; ***");
}

TEST(DatabaseParameter, LiteralsForTheTrace) {
  EXPECT_EQ(Database::Parameter::integer(-42).literal(), "-42");
  EXPECT_EQ(Database::Parameter::string("O'Hara").literal(), "'O''Hara'");
  EXPECT_EQ(Database::Parameter::string("").literal(), "''");
  Database::Parameters values{Database::Parameter::integer(7), Database::Parameter::string("a'b")};
  EXPECT_EQ(Database::withLiterals("select ?2, '?1', \"?1\" from t where id = ?1 or id = ?3", values),
            "select 'a''b', '?1', \"?1\" from t where id = 7 or id = NULL");
}

// A report text with its compared whole numbers bound, and the numbers in order.
TEST(DatabaseText, ComparedNumbersBecomeParametersOutsideQuotesOnly) {
  struct Case {
    const char* sql;
    const char* text;
    std::vector<long long> numbers;
  };
  const Case cases[] = {
      {"select a from t where id = 1000004 and n = 'id = 5'",
       "select a from t where id = ?1 and n = 'id = 5'", {1000004}},
      {"where a =7 and b >= 2 and c == 3 and d != 4 order by 1",
       "where a = ?1 and b >= ?2 and c == ?3 and d != ?4 order by 1", {7, 2, 3, 4}},
      {"select x::int, \"id = 3\", [id = 3] from t where y = 08",
       "select x::int, \"id = 3\", [id = 3] from t where y = ?1", {8}},
      {"where a = 5.5 or a = 5e3 or a = 5_0 or a = -1 or a = 12345678901234567890",
       "where a = 5.5 or a = 5e3 or a = 5_0 or a = -1 or a = 12345678901234567890", {}},
      {"where a = ?1 and b = 2", "where a = ?1 and b = 2", {}},
      {"where a = :x and b = 2", "where a = :x and b = 2", {}},
      {"where b = 2 -- note", "where b = 2 -- note", {}},
      {"where b = 2 /* note */", "where b = 2 /* note */", {}},
      {"where n = 'unclosed = 2", "where n = 'unclosed = 2", {}},
      {"where b =", "where b =", {}},
  };
  for (const Case& c : cases) {
    Database::Parameters parameters;
    EXPECT_EQ(Database::numbersAsParameters(c.sql, parameters), c.text) << c.sql;
    std::vector<long long> numbers;
    for (const Database::Parameter& p : parameters) numbers.push_back(p.number);
    EXPECT_EQ(numbers, c.numbers) << c.sql;
  }
}

}  // namespace
