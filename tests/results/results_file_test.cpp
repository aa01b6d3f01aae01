// The results reader on bytes: UTF-8 and Shift-JIS downloads, the year from a file's name,
// the refusals in words with their line, the account of a reading, and the real results
// beside the repository when they are there.
#include "results/results_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <variant>

namespace kelmira {
namespace {

// Unwraps a reading that should have succeeded. A refusal is recorded with its message as a
// non-fatal failure, since the fatal ASSERT macros cannot be used in a function that returns a
// value. The test then goes on with an empty ResultsRead, so check the sizes with ASSERT before
// indexing into it.
ResultsRead Read(const std::variant<ResultsRead, ResultsRefused>& read) {
    if (const auto* refused = std::get_if<ResultsRefused>(&read)) {
        ADD_FAILURE() << refused->message.toStdString();
        return {};
    }
    return std::get<ResultsRead>(read);
}

// The reverse of Read: an accepted reading gives an empty string, which matches none of the
// expected messages, so a wrongly accepted file fails the comparison.
QString Refusal(const std::variant<ResultsRead, ResultsRefused>& read) {
    const auto* refused = std::get_if<ResultsRefused>(&read);
    return refused ? refused->message : QString();
}

TEST(ResultsFile, ReadsShiftJisAsJapaneseDownloadsAre) {
    // 順位,氏名,中間,ゴール / 1,山田①,0:42:00,1:25:00 in code page 932 (① is one of its own)
    const QByteArray bytes("\x8F\x87\x88\xCA,\x8E\x81\x96\xBC,\x92\x86\x8A\xD4,\x83\x53\x81\x5B\x83\x8B\r\n"
                           "1,\x8E\x52\x93\x63\x87\x40,0:42:00,1:25:00\r\n");
    const ResultsRead read = Read(ReadResultsBytes(bytes));
    EXPECT_EQ(read.encoding, ResultsEncoding::ShiftJis);
    ASSERT_EQ(read.table.rows, 1u);
    ASSERT_EQ(read.table.points.size(), 1u);
    EXPECT_TRUE(read.table.points[0].half);
    // Times are held in seconds: 1:25:00 is 3600 + 25 * 60 = 5100, a whole number that a float
    // holds exactly, so plain equality is enough.
    EXPECT_EQ(read.table.Finish(0), 5100.0f);
    EXPECT_EQ(read.table.columns[3].header, "ゴール");
}

TEST(ResultsFile, ReadsUtf8AsItIs) {
    const ResultsRead read = Read(ReadResultsBytes("順位,5km,ゴール\n1,20:00,1:25:00\n"));
    EXPECT_EQ(read.encoding, ResultsEncoding::Utf8);
    EXPECT_EQ(read.table.rows, 1u);
}

struct YearCase {
    const char* text;
    const char* fileName;
    // 0 means that no year was found.
    int year;
};

TEST(ResultsFile, TakesTheYearFromTheTitleElseTheFileName) {
    // The third case has a year in both places, and 2021 from the text wins over 2023 from the
    // name. In the last, five digits in a row yield no year, not 1234 or 2345.
    const YearCase cases[] = {
        {"5km,ゴール\n20:00,1:25:00\n", "lakeside-2023.csv", 2023},
        {"5km,ゴール\n20:00,1:25:00\n", "/data/2019/results.csv", 0},  // a folder is not the file
        {"2021年大会\n5km,ゴール\n20:00,1:25:00\n", "lakeside-2023.csv", 2021},
        {"5km,ゴール\n20:00,1:25:00\n", "results12345.csv", 0},
    };
    for (const YearCase& c : cases) EXPECT_EQ(Read(ReadResultsBytes(c.text, c.fileName)).table.year, c.year) << c.fileName;
}

struct RefusalCase {
    const char* name;
    QByteArray bytes;
    const char* message;
};

TEST(ResultsFile, RefusesWithTheLineAndTheReason) {
    const RefusalCase cases[] = {
        {"no header", "1,2,3\n", "見出しの行がありません: 分割点 (5km, 中間 など) とゴールの列を名付ける行が先頭の100行にありません"},
        {"no finish", "x\n順位,5km\n1,20:00\n", "ゴールの列がありません (2行目の見出し): ゴール, Finish などの列が要ります"},
        {"no split", "順位,ゴール\n1,1:25:00\n", "分割点の列がありません (1行目の見出し): 5km, 中間 などの列が要ります"},
        {"no row", "5km,ゴール\n", "結果の行がありません (1行目の見出しの後)"},
        {"no usable row", "5km,ゴール\n1:30:00,1:25:00\n", "使える行がありません: 2行目はゴールより後の時間がある"},
        {"bytes of neither encoding", QByteArray("5km,ゴール\n20:00,1:25:00\n\x81\x20,x\n"),
         "UTF-8 でも Shift-JIS でもない文字があります (3行目)"},
    };
    for (const RefusalCase& c : cases) EXPECT_EQ(Refusal(ReadResultsBytes(c.bytes)).toStdString(), c.message) << c.name;
    // Only the start of the message is compared, leaving the rest of its wording free.
    EXPECT_TRUE(Refusal(ReadResultsFile(QDir::temp().filePath("no-such-results.csv"))).startsWith("ファイルを開けません"));
}

TEST(ResultsFile, AccountsForEachColumnAndTheSkippedRows) {
    const ResultsRead read = Read(ReadResultsBytes("ゼッケン,氏名,10km,グロス,ネット\n"
                                                    "101,A,40:00,1:31:00,1:30:00\n"
                                                    "102,B,,DNF,DNF\n"));
    const QStringList expected = {
        "文字コード: UTF-8",
        "見出し: 1行目",
        "列 1「ゼッケン」: 読まない",
        "列 2「氏名」: 読まない",
        "列 3「10km」: 分割点 10 km",
        "列 4「グロス」: 使わない (ネットを使う)",
        "列 5「ネット」: ゴール (ネット)",
        "グロスとネットの両方があるので、ネットを使います",
        "年: 不明",
        "読んだ行: 1",
        "飛ばした行: 1 (ゴールか分割点の時間がない: 最初は3行目)",
    };
    // List equality also covers the order and number of the lines, so a new line in the account
    // must be added here too.
    EXPECT_EQ(ResultsAccount(read), expected);
}

TEST(ResultsFile, ReadsTheSharedResults) {
    // The macro must expand to a string literal, because it is joined to the file name at compile
    // time.
    const QString path = QStringLiteral(KELMIRA_SHARED_RESULTS "/berlin-2015.csv");
    if (!QFile::exists(path)) GTEST_SKIP() << "no shared results here";
    const ResultsRead read = Read(ReadResultsFile(path));
    EXPECT_EQ(read.table.points.size(), 9u);
    EXPECT_EQ(read.table.year, 2015);
    // Bounds, not exact counts, so small changes in which rows are usable do not fail the test.
    EXPECT_GT(read.table.rows, 36000u);
    EXPECT_LT(read.table.SkippedCount(), 200u);
}

}  // namespace
}  // namespace kelmira
