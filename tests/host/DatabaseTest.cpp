#include "host/Database.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseSpec, ServerUrisByTheirScheme) {
  EXPECT_TRUE(Database::isServerUri("postgresql://host/db"));
  EXPECT_TRUE(Database::isServerUri("postgres://host/db"));
  EXPECT_FALSE(Database::isServerUri("postgresql.db"));
  EXPECT_FALSE(Database::isServerUri("/data/postgres://x"));
  EXPECT_FALSE(Database::isServerUri("network.db"));
}

TEST(DatabaseSpec, DisplayNameHidesThePassword) {
  EXPECT_EQ(Database::displayName("postgresql://rep:s3cret@db.example:5433/net"),
            "postgresql://rep:***@db.example:5433/net");
  EXPECT_EQ(Database::displayName("postgres://rep:p%40ss@%2Ftmp%2Fpg/net?sslmode=disable"),
            "postgres://rep:***@%2Ftmp%2Fpg/net?sslmode=disable");
  EXPECT_EQ(Database::displayName("postgresql:///net?user=rep&password=s3cret&sslmode=disable"),
            "postgresql:///net?user=rep&password=***&sslmode=disable");
  EXPECT_EQ(Database::displayName("postgresql://rep@host/net?password=s3cret"),
            "postgresql://rep@host/net?password=***");
}

TEST(DatabaseSpec, DisplayNameLeavesOtherSpecsAlone) {
  EXPECT_EQ(Database::displayName("postgresql://host/net"), "postgresql://host/net");
  EXPECT_EQ(Database::displayName("postgresql://host/net?x=a@b"), "postgresql://host/net?x=a@b");
  EXPECT_EQ(Database::displayName("user:pw@file.db"), "user:pw@file.db");
}

TEST(DatabaseParameter, LiteralsForTheTrace) {
  EXPECT_EQ(Database::Parameter::integer(-42).literal(), "-42");
  EXPECT_EQ(Database::Parameter::string("O'Hara").literal(), "'O''Hara'");
  EXPECT_EQ(Database::Parameter::string("").literal(), "''");
}

}  // namespace
