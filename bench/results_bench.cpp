// Reading a million-row results file: the time to read it into a table and summarize it,
// and the memory it takes at its peak beyond what the program held before, against the
// file's own size. Written as Japanese downloads are (順位, ゼッケン, 氏名, 所属, nine split
// points and the finish), once in UTF-8 and once in Shift-JIS; each is read in a child
// process of its own so that its peak is its own.
//   results_bench [ROWS]    default 1000000; limits: 2 s and 3x the file's size
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/results_plan.h"
#include "results/results_file.h"

namespace {

using namespace kelmira;

constexpr double kLimitSeconds = 2.0;
constexpr double kLimitRatio = 3.0;

// a field of a /proc/self/status line in kB: "VmRSS:", "VmHWM:"
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    }
    return 0;
}

std::string Clock(long s) {
    char text[48];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// The file: every row a finisher, times spread over 2:10 to 7:00 by a fixed sequence.
void Write(const std::string& path, long rows, bool shiftJis) {
    std::ofstream out(path, std::ios::binary);
    const std::string header = shiftJis
        ? "\x8F\x87\x88\xCA,\x83\x5B\x83\x62\x83\x50\x83\x93,\x8E\x81\x96\xBC,\x8F\x8A\x91\xAE,"
          "5km,10km,15km,20km,\x92\x86\x8A\xD4,25km,30km,35km,40km,\x83\x53\x81\x5B\x83\x8B\n"
        : "順位,ゼッケン,氏名,所属,5km,10km,15km,20km,中間,25km,30km,35km,40km,ゴール\n";
    const std::string names[2] = {shiftJis ? "\x8E\x52\x93\x63\x20\x91\xBE\x98\x59" : "山田 太郎",
                                  shiftJis ? "\x8D\xB2\x93\xA1\x20\x89\xD4\x8E\x71" : "佐藤 花子"};
    const std::string club = shiftJis ? "\x93\x8C\x8B\x9E" : "東京";
    out << header;
    const double at[9] = {5, 10, 15, 20, 21.0975, 25, 30, 35, 40};
    std::string line;
    for (long r = 0; r < rows; ++r) {
        const long finish = 7800 + (r * 7919) % 17400;
        line = std::to_string(r + 1) + ',' + std::to_string(10000 + r) + ',' + names[r % 2] + ',' + club;
        for (double km : at) {
            // a positive split: the later kilometres a little slower
            const double share = km / 42.195 * (0.97 + 0.03 * km / 42.195);
            line += ',' + Clock(static_cast<long>(finish * share));
        }
        line += ',' + Clock(finish) + '\n';
        out << line;
    }
}

// In the child: read and summarize, then print seconds, the peak above the start in kB.
int ReadOnce(const std::string& path) {
    const long before = StatusKb("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    const auto read = ReadResultsFile(QString::fromStdString(path));
    if (const auto* refused = std::get_if<ResultsRefused>(&read)) {
        std::fprintf(stderr, "results_bench: %s\n", refused->message.toUtf8().constData());
        return 2;
    }
    const ResultsSummary summary = SummarizeResults(std::get<ResultsRead>(read).table);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f %ld %zu\n", seconds, StatusKb("VmHWM:") - before, summary.Finishers());
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    QTemporaryDir folder;
    if (!folder.isValid()) return 2;
    bool within = true;
    std::printf("%-10s %8s %10s %9s %9s %8s  %s\n", "encoding", "rows", "file MB", "read s", "peak MB", "x file",
                "within 2 s and 3x");
    for (bool shiftJis : {false, true}) {
        const std::string path = folder.filePath(shiftJis ? "sjis.csv" : "utf8.csv").toStdString();
        Write(path, rows, shiftJis);
        const double fileMb = static_cast<double>(QFile(QString::fromStdString(path)).size()) / 1e6;
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return 2;
        std::fflush(stdout);  // else the child would print what is buffered here too
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            const int code = ReadOnce(path);
            std::fflush(stdout);  // _Exit flushes nothing
            std::_Exit(code);
        }
        close(pipeFds[1]);
        char text[128] = {};
        const ssize_t got = read(pipeFds[0], text, sizeof text - 1);
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        double seconds = 0.0;
        long peakKb = 0;
        std::size_t finishers = 0;
        if (got <= 0 || std::sscanf(text, "%lf %ld %zu", &seconds, &peakKb, &finishers) != 3) return 2;
        const double peakMb = static_cast<double>(peakKb) * 1024.0 / 1e6;
        const bool ok = seconds <= kLimitSeconds && peakMb <= kLimitRatio * fileMb && finishers == static_cast<std::size_t>(rows);
        within = within && ok;
        std::printf("%-10s %8ld %10.1f %9.3f %9.1f %8.2f  %s\n", shiftJis ? "Shift-JIS" : "UTF-8", rows, fileMb, seconds,
                    peakMb, peakMb / fileMb, ok ? "yes" : "NO");
        QFile::remove(QString::fromStdString(path));
    }
    return within ? 0 : 1;
}
