// The command line: bad inputs with their exit codes and messages, failed
// runs, batches, configuration checks, and the database left untouched.
#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

const char kNoFile[] = "<no file>";

// The configurations the cases run, written to the input folder.
const std::map<std::string, std::string> kInputs{
    {"notdb.db", "hello, not a database\n"},
    {"file", ""},
    {"broken.xml",
     "<REPORT Entity=\"ECP\"><SELECTS><SELECT Name=\"Ok\"/><SELECT Name=\"B\"/></SELECTS><QUERIES>\n"
     "<QUERY Name=\"Ok\" Table=\"tnl_cfg_ecp\" Entity=\"ECP\"><FIELDS><FIELD Name=\"ecp_number\"/></FIELDS></QUERY>\n"
     "<QUERY Name=\"B\" Select=\"select nosuch from tnl_cfg_ecp where instance_id = \">"
     "<FIELDS><FIELD Name=\"x\"/></FIELDS></QUERY></QUERIES></REPORT>\n"},
    {"misspelt.xml", "<REPORT Entity=\"Ecp\"/>"},
    // abs() of the smallest integer overflows: the query fails for one cell only.
    {"one_fails.xml",
     "<REPORT Entity=\"Cell\"><SELECTS><SELECT Name=\"Q\"/></SELECTS><QUERIES>\n"
     "<QUERY Name=\"Q\" SingleSelect=\"True\" Table=\"tnl_cfg_cell\" Select=\"select instance_id, case when "
     "instance_id = 1000007 then abs(-9223372036854775807 - 1) else cell_number end from "
     "tnl_cfg_cell where instance_id = \"><FIELDS><FIELD Name=\"n\"/></FIELDS></QUERY>"
     "</QUERIES></REPORT>\n"},
    {"pom.xml", "<project>\n<name>x</name>\n</project>\n"},
    {"lib.xml", "<QUERIES><QUERY Name=\"A\" Select=\"select 1\"/><QUERY Name=\"B\" Select=\"select 2\"/></QUERIES>"},
    {"sp.xml", "<REPORT Entity=\"Cell\">\n<STOREDPROCS>\n<CPIV result=\"X\"/>\n</STOREDPROCS>\n</REPORT>\n"},
    {"c.xml", "<R><SELECTS><SELECT Name=\"A\"/><SELECT Name=\"APvoicelaf\"/><SELECT Name=\"B\"/></SELECTS></R>"},
    {"d.xml", "<REPORT Entity=\"ECP\">\n<TEMPLATES/>\n<SELECTS>\n<SELECT Name=\"A\">\n</REPORT>\n"},
};

// What --trace-sql writes for a run of the ECP report: the connection's
// set-up, then for ECP `id` the statements before the separations (read once
// a batch) and after them.
const std::string kTraceSetUp =
    "-- the connection's set-up\n"
    "pragma temp_store = memory;\n"
    "pragma cache_size = -512;\n"
    "create temp table if not exists tnl_schema_columns as select upper(m.name) as table_name, "
    "upper(p.name) as column_name from sqlite_schema m join pragma_table_info(m.name) p where m.type in "
    "('table', 'view');\n"
    "create index if not exists temp.tnl_schema_columns_key on tnl_schema_columns (table_name, column_name);\n"
    "create temp view if not exists user_Tab_columns as select table_name, column_name from tnl_schema_columns;\n";
const std::string kSeparations = "select query_entity, report_entity, separation from tnl_separation;\n";
std::string ecpReads(const std::string& id) {
  return "select entity from tnl_instance where instance_id = " + id + ";\n"
         "select tbl.instance_id, tbl.ecp_number, tbl.trmostdn, tbl.ota_trn, tbl.release from tnl_cfg_ecp tbl "
         "where tbl.instance_id = " + id + ";\n"
         "select 1 from user_Tab_columns where table_name='TNL_CFG_ECP' and column_name='INSTANCE_ID';\n"
         "select name, map_name, map_label from tnl_instance where instance_id = " + id + ";\n";
}
std::string ecpCells(const std::string& id) {
  return "select tbl.instance_id, tbl.cell_number, tbl.series, tbl.status from tnl_cfg_cell tbl where tbl.ecp_id = " +
         id + " and 1 = 1 order by tbl.cell_number;\n";
}

// {out} stands for the case's own fresh folder.
struct Case {
  std::vector<std::string> args;
  int exitCode;
  std::string out, err;
  std::map<std::string, std::string> files = {};  // below {out}: text, or kNoFile
};

TEST(CommandLine, ExitCodesMessagesAndFiles) {
  const std::string db = demoDatabase(), before = readFile(db), ecp = examplePath("reports/instance/ecp.xml");
  const std::string in = freshFolder(), queries = examplePath("queries/common.xml");
  for (const auto& f : kInputs) writeFile(in + "/" + f.first, f.second);
  auto ecpRun = [&](const std::string& config, const std::string& database = demoDatabase()) {
    return runArgs(database, config, "TarnelECPReport", "3000001", "{out}");
  };
  auto batch = [&](const char* instances, std::vector<std::string> extra) {
    std::vector<std::string> args{"batch", "--db", db, "--config", in + "/one_fails.xml", "--class",
                                  "TarnelECP3GReport", "--instances", instances, "--out", "{out}"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const std::string err = "tarnel-report: error: ";
  const std::string failedSql =
      "Failed database query:\n    select instance_id, case when instance_id = 1000007 then "
      "abs(-9223372036854775807 - 1) else cell_number end from tnl_cfg_cell where instance_id = 1000007\n";
  const std::string overflow = "tarnel-report: log: integer overflow\n    " + failedSql +
                               "tarnel-report: instance 1000007: error: integer overflow\n  context: " +
                               failedSql + "  context: partial report kept as {out}/one_fails_1000007.txt.failed\n";
  const Case cases[] = {
      {ecpRun(in + "/none.xml"), 2, "", err + in + "/none.xml: cannot read file: No such file or directory\n"},
      {ecpRun(ecp, in + "/none.db"), 2, "", err + "Database not found: " + in + "/none.db\n"},
      {ecpRun(ecp, in + "/notdb.db"), 2, "", err + "Cannot open database " + in + "/notdb.db: file is not a database\n"},
      {runArgs(db, ecp, "TarnelNoSuchReport", "3000001", "{out}"), 2, "",
       err + "Unknown report class: TarnelNoSuchReport (see `tarnel-report classes`)\n"},
      {runArgs(db, ecp, "TarnelECPReport", "99", "{out}"), 2, "",
       err + "Unknown instance: 99 (not in the catalogue tnl_instance)\n"},
      {ecpRun(in), 2, "", err + in + ": is a folder, not a file\n"},
      {ecpRun(ecp, in + "/file"), 2, "",
       err + "Not a network database: " + in + "/file has no instance catalogue tnl_instance "
             "(tarnel-report demo-db writes one)\n"},
      // --out is made with its parents.
      {runArgs(db, ecp, "TarnelECPReport", "3000001", "{out}/missing/deeper"), 0, "", "",
       {{"missing/deeper/ecp_3000001.steering.json", expectedText("instance/ecp_3000001.steering.json")}}},
      // --name cannot leave the output folder.
      {runArgs(db, ecp, "TarnelECPReport", "3000001", "{out}/a/b", {"--name", "../../escaped"}), 0, "", "",
       {{"a/b/_.._.._escaped_3000001.txt", expectedText("instance/ecp_3000001.txt")},
        {"escaped_3000001.txt", kNoFile}}},
      {runArgs(db, ecp, "TarnelECPReport", "3000001", in + "/file/x"), 2, "",
       err + "Cannot make the output folder " + in + "/file/x: Not a directory\n"},
      {runArgs(db, ecp, "TarnelECPReport", "3000001", in + "/file"), 2, "",
       err + "Output folder is not a folder: " + in + "/file\n"},
      {{"run", "--db", db}, 2, "", err + "--config is required\nRun with --help for more information.\n"},
      {{"bogus"}, 2, "", err + "unknown command: bogus (see tarnel-report --help)\n"},
      {{"demo-db", "{out}/new/s.db", "--cells", "2"}, 0, "wrote {out}/new/s.db (2 cells, seed 1)\n", ""},
      {{"demo-db", "{out}/s.db", "--seed", "-3"}, 2, "",
       err + "--seed: Value -3 not in range 0 to 2147483647\nRun with --help for more information.\n"},
      // A failed run keeps what was written as the partial report, never under the final names.
      {ecpRun(in + "/broken.xml"), 1, "",
       "tarnel-report: log: no such column: nosuch\n    Failed database query:\n"
       "    select nosuch from tnl_cfg_ecp where instance_id = 3000001\n" +
           err + "no such column: nosuch\n  context: Failed database query:\n"
           "    select nosuch from tnl_cfg_ecp where instance_id = 3000001\n"
           "  context: partial report kept as {out}/broken_3000001.txt.failed\n",
       {{"broken_3000001.txt", kNoFile}, {"broken_3000001.steering.json", kNoFile},
        {"broken_3000001.txt.failed", "ecp_number\t1\n"}}},
      {batch("all", {"-j", "1"}), 1, "59 written, 0 skipped, 0 messages, 1 failed\n", overflow,
       {{"one_fails_1000060.txt", "n\t60\n"}, {"one_fails_1000007.txt", kNoFile}}},
      {batch("all", {"-j", "2"}), 1, "59 written, 0 skipped, 0 messages, 1 failed\n", overflow,
       {{"one_fails_1000060.txt", "n\t60\n"}, {"one_fails_1000007.txt", kNoFile}}},
      {batch("1000001,1000058-1000100", {}), 0, "4 written, 0 skipped, 0 messages, 0 failed\n", ""},
      // A batch that selects nothing is refused with the reason; ids are decimal in run and batch.
      {batch("12x", {}), 2, "", err + "Not an instance id: \"12x\" (an id is a plain decimal number)\n"},
      {batch("9-10", {}), 2, "", err + "--instances 9-10 selects nothing: the catalogue has no instance from 9 to 10\n"},
      {{"batch", "--db", db, "--config", in + "/misspelt.xml", "--class", "TarnelECPReport", "--instances", "all"}, 2,
       "", err + "--instances all selects nothing: the catalogue has no instance of entity \"Ecp\" (its entities: "
                 "1xEVBTS, 1xEVBTSSector, Antenna, Cell, ECP, MicrocellAntenna, ServerGroup, TrunkGroup, VoiceLAF)\n"},
      {runArgs(db, ecp, "TarnelECPReport", "0x2DC6C1", "{out}"), 2, "",
       err + "Not an instance id: \"0x2DC6C1\" (an id is a plain decimal number)\n"},
      // The instance list is a set: each id runs once, however often it is named.
      {batch("1000005,1000005,1000003-1000006", {"-j", "2"}), 0, "4 written, 0 skipped, 0 messages, 0 failed\n", "",
       {{"one_fails_1000005.txt.failed", kNoFile}}},
      // An instance of another entity runs, with a warning; a batch counts them in one line.
      {runArgs(db, ecp, "TarnelECPReport", "1000001", "{out}"), 0, "",
       "tarnel-report: warning: instance 1000001 is Cell in the catalogue, but TarnelECPReport reports on ECP\n",
       {{"ecp_1000001.txt", ""}}},
      {batch("3000001-3000002,1000001", {}), 0, "3 written, 0 skipped, 0 messages, 0 failed\n",
       "tarnel-report: warning: 2 of the instances are not Cell in the catalogue, the entity TarnelECP3GReport "
       "reports on\n"},
      // Schemes are case-insensitive, and the password never shows.
      {ecpRun(ecp, "POSTGRESQL://u:s3cret@127.0.0.1:1/db?password=s3cret"), 2, "",
       err + "Cannot connect to database POSTGRESQL://u:***@127.0.0.1:1/db?password=***: connection to server "
             "at \"127.0.0.1\", port 1 failed: Connection refused\n"
             "  Is the server running on that host and accepting TCP/IP connections?\n"},
      {{"check-config", in + "/c.xml", "--queries", queries}, 1,
       in + "/c.xml:1: select \"A\" names a query that is not defined\n" + in +
           "/c.xml:1: select \"B\" names a query that is not defined\n",
       ""},
      // A library is QUERIES or holds it; any other root is refused by name.
      {{"check-config", in + "/c.xml", "--queries", queries, "--queries", in + "/lib.xml"}, 0, in + "/c.xml: ok\n", ""},
      {{"check-config", in + "/c.xml", "--queries", in + "/pom.xml"}, 2, "",
       err + in + "/pom.xml:1: not a query library: the root <project> is not QUERIES and holds no QUERIES element\n"},
      {{"check-config", in + "/pom.xml"}, 1,
       in + "/pom.xml:1: not a report configuration: the root <project> has no Entity attribute and none of "
            "SELECTS, QUERIES, TEMPLATES, STOREDPROCS, HEADINGS, FORMATTING\n", ""},
      // With --class: what the class reads by name.
      {{"check-config", in + "/sp.xml", "--class", "TarnelPivCellKelBTSDiagramReport"}, 1,
       in + "/sp.xml:3: STOREDPROCS.CPIV has no \"proc\" attribute naming its procedure\n" +
       in + "/sp.xml:3: STOREDPROCS.CPIV result=\"X\" names a query that is not defined\n" +
       in + "/sp.xml:1: TarnelPivCellKelBTSDiagramReport calls the stored procedure that STOREDPROCS.KBTS names, "
            "which is missing\n" +
       in + "/sp.xml: no query library was given: a query may be defined in one (--queries FILE)\n", ""},
      // The first error with its own line, not the end of data that follows from it.
      {{"check-config", in + "/d.xml"}, 2, "",
       err + in + "/d.xml:5: Opening and ending tag mismatch: SELECT line 4 and REPORT\n"},
      {runArgs(db, ecp, "TarnelECPReport", "3000002", "{out}", {"--trace-sql", "{out}/sql.txt"}), 0, "", "",
       {{"sql.txt",
         kTraceSetUp + "begin;\n" + ecpReads("3000002") + kSeparations + ecpCells("3000002") + "commit;\n"}}},
  };
  for (const Case& c : cases) {
    std::string out = expectRun(c.args, c.exitCode, c.out, c.err);
    for (const auto& f : c.files) {
      std::string path = out + "/" + f.first;
      // The run object names the demo database as the expected files do.
      EXPECT_EQ(fileExists(path) ? replaced(readFile(path), db, "demo.db") : kNoFile, f.second) << f.first;
    }
  }
  EXPECT_EQ(readFile(db), before);
  // Every example configuration has what its class reads.
  for (const auto& report : benchReports()) {
    std::string config = examplePath("reports/" + report.first);
    EXPECT_EQ(runTarnel({"check-config", config, "--queries", queries, "--class", report.second}).out,
              config + ": ok\n");
  }
  CommandResult help = runTarnel({"help", "batch"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, runTarnel({"batch", "--help"}).out);
}

}  // namespace

// A batch on SQLite: one read transaction for the worker, each run in a
// savepoint; the statements a run asks are traced whether they ran or were
// answered from memory; --stats counts what SQLite ran (a round trip per
// statement: it runs in the process).
TEST(CommandLine, ABatchReadsInOneTransactionAndCountsItsStatements) {
  std::string out = freshFolder();
  CommandResult r = runTarnel({"batch", "--db", demoDatabase(), "--config", examplePath("reports/instance/ecp.xml"),
                               "--class", "TarnelECPReport", "--instances", "all", "--out", out, "--stats",
                               "--trace-sql", out + "/sql.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "2 written, 0 skipped, 0 messages, 0 failed\n"
                   "per instance: 10.00 statements, 10.00 round trips, 40.00 rows (asked 6.00, from memory 2.00)\n");
  EXPECT_EQ(readFile(out + "/sql.txt"),
            kTraceSetUp + "select instance_id from tnl_instance where entity = 'ECP' order by instance_id;\n"
                "begin;\nsavepoint tnl_run;\n" + ecpReads("3000001") + kSeparations + ecpCells("3000001") +
                "release savepoint tnl_run;\nsavepoint tnl_run;\n" + ecpReads("3000002") + ecpCells("3000002") +
                "release savepoint tnl_run;\ncommit;\n");
}
