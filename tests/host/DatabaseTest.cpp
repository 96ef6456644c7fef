#include "host/Database.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseSpec, ServerUrisByTheirScheme) {
  EXPECT_TRUE(Database::isServerUri("postgresql://host/db"));
  EXPECT_TRUE(Database::isServerUri("postgres://host/db"));
  for (const char* file : {"postgresql.db", "/data/postgres://x", "network.db"}) {
    EXPECT_FALSE(Database::isServerUri(file)) << file;
  }
}

TEST(DatabaseSpec, DisplayNameHidesThePasswordAndLeavesOtherSpecsAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://rep:s3cret@db.example:5433/net", "postgresql://rep:***@db.example:5433/net"},
      {"postgres://rep:p%40ss@%2Ftmp%2Fpg/net?sslmode=disable", "postgres://rep:***@%2Ftmp%2Fpg/net?sslmode=disable"},
      {"postgresql:///net?user=rep&password=s3cret&sslmode=disable",
       "postgresql:///net?user=rep&password=***&sslmode=disable"},
      {"postgresql://rep@host/net?password=s3cret", "postgresql://rep@host/net?password=***"},
      {"postgresql://host/net", "postgresql://host/net"},
      {"postgresql://host/net?x=a@b", "postgresql://host/net?x=a@b"},
      {"user:pw@file.db", "user:pw@file.db"},
  };
  for (const auto& c : cases) EXPECT_EQ(Database::displayName(c.first), c.second);
}

TEST(DatabaseParameter, LiteralsForTheTrace) {
  EXPECT_EQ(Database::Parameter::integer(-42).literal(), "-42");
  EXPECT_EQ(Database::Parameter::string("O'Hara").literal(), "'O''Hara'");
  EXPECT_EQ(Database::Parameter::string("").literal(), "''");
}

}  // namespace
