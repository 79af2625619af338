/*
 * Checks two processor-load readers on files laid out like those in /proc. CPUAndroid takes the
 * busy share from the summary line of the stat file; CPUPC adds up the ticks of the single
 * processes and divides by real time and processor count. Both keep a previous sample and compare
 * the next one with it, so the order of reads within a case matters: CPUAndroid can answer from
 * its first sample, CPUPC needs two. The last test reads the real machine instead of made-up
 * files.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debug/CPUAndroid.h"
#include "debug/CPUPC.h"
#include "engine/platform/SystemInfo.h"
#include "support/TempDir.h"

namespace {

using HalvernTools::DebugTools::CPUAndroid;
using HalvernTools::DebugTools::CPUPC;
using HalvernTools::DebugTools::CpuReading;
using State = CpuReading::State;

// A /proc/stat whose summary has the given busy time (all in user) and idle time.
std::string ProcStat(const std::string& user, const std::string& idle) {
    // The cpu0 line carries other figures than the summary, so a reader that took or added it
    // would be off. The summary's columns begin with user, nice, system and idle, which is why
    // idle is the fourth number.
    return "cpu  " + user + " 0 0 " + idle + " 0 0 0 0 0 0\ncpu0 1 2 3 4 5 6 7 0 0 0\nintr 12345\n";
}

struct Sample {
    const char* file;   // nullptr: the file does not exist
    State state;
    int percent;
};

// Shares are cut down to a whole percent: 1000 busy of 6000 is 16.6 and reads 16. From there to
// 1300 and 5700 is 300 busy of 1000, so 30. Counters that went back are compared with zero again:
// 1300 of 7000 reads 18, then 1000 of 6000 reads 16. A failed read gives -1.
TEST(CPUAndroid, ReadsTheBusyShareBetweenTwoSamples) {
    struct Case {
        const char* name;
        std::vector<Sample> samples;
    };
    const std::string first = ProcStat("1000", "5000");
    const std::string second = ProcStat("1300", "5700");
    const std::string big1 = ProcStat("4294967296", "8589934592");    // 2^32, 2^33: past 32 bits
    const std::string big2 = ProcStat("4294967396", "8589934992");    // +100 busy, +400 idle
    const std::string huge1 = ProcStat("18446744073709551000", "10");  // busy near 2^64
    const std::string huge2 = ProcStat("18446744073709551100", "10");
    const std::string zeros = ProcStat("0", "0");
    // Busy and idle each fit in 64 bits while their sum does not, so a total added up in 64 bits
    // would wrap and give a wrong share.
    const std::string halves = ProcStat("10000000000000000000", "10000000000000000000");   // 1e19 each: 2e19 > 2^64
    // The fifth number counts as busy here: 100 + 10 + 20 + 5 + 3 + 2 is 140 of 1040, so 13. The
    // next line adds 60 + 10 + 10, thus 80 of 130, so 61.
    const std::string split = "cpu  100 10 20 900 5 3 2 0 0 0\n";
    const std::string split2 = "cpu  160 10 30 950 15 3 2 0 0 0\n";   // busy +80, idle +50
    // A first sample compares with zero counters: the share since the device started.
    const Case cases[] = {
        {"30 % case", {{first.c_str(), State::Known, 16}, {second.c_str(), State::Known, 30}}},
        {"every busy field counts", {{split.c_str(), State::Known, 13}, {split2.c_str(), State::Known, 61}}},
        {"fields above 2^31", {{big1.c_str(), State::Known, 33}, {big2.c_str(), State::Known, 20}}},
        {"busy near 2^64", {{huge1.c_str(), State::Known, 99}, {huge2.c_str(), State::Known, 100}}},
        {"spans passing 2^64 together", {{zeros.c_str(), State::Known, 0}, {halves.c_str(), State::Known, 50}}},
        {"since the start past 2^64", {{halves.c_str(), State::Known, 50}}},
        {"no time between samples", {{first.c_str(), State::Known, 16}, {first.c_str(), State::Known, 0}}},
        {"counters going back start again",
         {{second.c_str(), State::Known, 18}, {first.c_str(), State::Known, 16}, {second.c_str(), State::Known, 30}}},
        {"missing file", {{nullptr, State::Failed, -1}, {first.c_str(), State::Known, 16}}},
        {"a failure keeps the previous sample",
         {{first.c_str(), State::Known, 16}, {"garbage\n", State::Failed, -1}, {second.c_str(), State::Known, 30}}},
        {"garbage", {{"garbage\x01\xff text\n", State::Failed, -1}}},
        {"cpu line with letters", {{"cpu  12 x 3 4 5 6 7\n", State::Failed, -1}}},
        {"cpu line too short", {{"cpu  1 2 3\n", State::Failed, -1}}},
        {"negative field", {{"cpu  -1 2 3 4 5 6 7\n", State::Failed, -1}}},
        {"field beyond 64 bits", {{"cpu  99999999999999999999 2 3 4 5 6 7\n", State::Failed, -1}}},
        {"busy sum beyond 64 bits", {{"cpu  18446744073709551615 1 0 0 0 0 0\n", State::Failed, -1}}},
        {"empty file", {{"", State::Failed, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPUAndroid reader;
        TestSupport::TempDir folder;
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            SCOPED_TRACE(i);
            // A new name for each sample, so a missing file is really missing and not the one
            // written before.
            const std::string name = "stat" + std::to_string(i);
            if (c.samples[i].file != nullptr) folder.WriteFile(name, c.samples[i].file);
            const CpuReading reading = reader.Read(folder / name);
            EXPECT_EQ(reading.state, c.samples[i].state);
            EXPECT_EQ(reading.Percent(), c.samples[i].percent);
        }
    }
}

TEST(CPUAndroid, ReadingsShowAsTextAndAsTheOldPercent) {
    CPUAndroid reader;
    TestSupport::TempDir folder;
    folder.WriteFile("a", ProcStat("1000", "5000"));
    folder.WriteFile("b", ProcStat("1300", "5700"));
    EXPECT_EQ(reader.Read(folder / "a").Text(), "16%");
    EXPECT_EQ(reader.ReadCPUAndroid(folder / "b"), 30);
    // The 16 from the plain Read above is not in this list; the 30 was added by ReadCPUAndroid.
    EXPECT_EQ(reader.Last5CPUs, std::vector<int>{30});
    EXPECT_EQ(reader.Read(folder / "missing").Text(), "N/A");
    EXPECT_EQ(reader.ReadCPUAndroid(folder / "missing"), -1);
}

// /proc/<pid>/stat of a process named name with utime and stime in clock ticks, started start
// ticks after boot.
std::string ProcessStat(const std::string& name, const std::string& utime, const std::string& stime,
                        const std::string& start = "100") {
    // In the proc format utime, stime and start are fields 14, 15 and 22, and the reader has to
    // find them after a name that may hold blanks. The id in the text is 4242 for each process, so
    // two processes are told apart by their folder and not by this number.
    return "4242 (" + name + ") S 1 4242 4242 0 -1 4194304 100 0 0 0 " + utime + " " + stime + " 0 0 20 0 1 0 " +
           start + " 1000 10\n";
}

struct Process {
    int pid;
    std::string stat;
};

// A folder laid out as /proc: one folder per process holding its stat, beside entries that are
// no processes (the kernel's own files, and "self", whose figures would change every reading).
void LayOutProc(const TestSupport::TempDir& proc, const std::vector<Process>& processes, int reading) {
    // Clears what the step before left, so a process that is absent from the list has really
    // ended.
    for (const auto& entry : std::filesystem::directory_iterator(proc.Path()))
        std::filesystem::remove_all(entry.path());
    proc.WriteFile("stat", ProcStat("1000", "5000"));
    proc.WriteFile("self/stat", ProcessStat("pomvale", std::to_string(100000 * reading), "0"));
    // Starts with digits but is not a number as a whole. At reading 1 this entry and self would
    // each add 100000 ticks, enough to push the result to 100.
    proc.WriteFile("12a/stat", ProcessStat("odd", std::to_string(100000 * reading), "0"));
    for (const Process& process : processes) proc.WriteFile(std::to_string(process.pid) + "/stat", process.stat);
}

// The percent is the ticks gained, divided by the seconds, the ticks a second and the processors:
// 200 + 100 ticks over one second on four processors is 300 of 400, so 75. A first sample has
// nothing to compare with and is NotYetKnown. The start time tells a reused id apart: id 5 with
// start 900 is a new process, so its 40 ticks count from zero.
TEST(CPUPC, SumsEveryProcessOfTheMachineOverRealTime) {
    struct Step {
        std::optional<std::vector<Process>> processes;   // none: the folder does not exist
        double now;
        State state;
        int percent;
    };
    // A sample taken at the same moment still replaces the previous one: 10 ticks at 5.0 and 60 at
    // 6.0 give 50, where the sample before would give 60. A failed read does not replace it: 0
    // ticks at 1.0 and 50 at 2.0 give 50 across the failure at 1.5.
    struct Case {
        const char* name;
        int processors;
        std::vector<Step> steps;
    };
    const auto stat = [](const char* utime, const char* stime) { return ProcessStat("p", utime, stime); };
    // 100 ticks a second: 50 ticks over 1 s are half a processor.
    const Case cases[] = {
        {"half of one processor",
         1,
         {{{{{1, stat("100", "0")}}}, 10.0, State::NotYetKnown, -1},
          {{{{1, stat("130", "20")}}}, 11.0, State::Known, 50}}},
        {"every process counts, divided by the processors",
         4,
         {{{{{1, stat("0", "0")}, {2, stat("0", "0")}}}, 0.0, State::NotYetKnown, -1},
          {{{{1, stat("200", "0")}, {2, stat("0", "100")}}}, 1.0, State::Known, 75}}},
        {"a process that ended takes nothing away",
         1,
         {{{{{1, stat("0", "0")}, {2, stat("5000", "0")}}}, 0.0, State::NotYetKnown, -1},
          {{{{1, stat("50", "0")}}}, 1.0, State::Known, 50}}},
        {"a process that began since counts all its time",
         1,
         {{{{{1, stat("0", "0")}}}, 0.0, State::NotYetKnown, -1},
          {{{{1, stat("20", "0")}, {7, stat("30", "0")}}}, 1.0, State::Known, 50}}},
        {"an id taken by a later process",
         1,
         {{{{{5, ProcessStat("old", "1000", "0", "100")}}}, 0.0, State::NotYetKnown, -1},
          {{{{5, ProcessStat("new", "40", "0", "900")}}}, 1.0, State::Known, 40}}},
        {"a name with blanks and parentheses",
         1,
         {{{{{1, ProcessStat("a) (b c", "0", "0")}}}, 1.0, State::NotYetKnown, -1},
          {{{{1, ProcessStat("a) (b c", "25", "0")}}}, 2.0, State::Known, 25}}},
        {"more than all processors is clamped",
         2,
         {{{{{1, stat("0", "0")}}}, 1.0, State::NotYetKnown, -1},
          {{{{1, stat("1000", "0")}}}, 2.0, State::Known, 100}}},
        {"no real time between samples",
         1,
         {{{{{1, stat("0", "0")}}}, 5.0, State::NotYetKnown, -1},
          {{{{1, stat("10", "0")}}}, 5.0, State::NotYetKnown, -1},
          {{{{1, stat("60", "0")}}}, 6.0, State::Known, 50}}},
        {"real time going back",
         1,
         {{{{{1, stat("0", "0")}}}, 5.0, State::NotYetKnown, -1},
          {{{{1, stat("10", "0")}}}, 4.0, State::NotYetKnown, -1}}},
        {"a process whose time went back adds nothing",
         1,
         {{{{{1, stat("50", "0")}, {2, stat("0", "0")}}}, 1.0, State::NotYetKnown, -1},
          {{{{1, stat("10", "0")}, {2, stat("30", "0")}}}, 2.0, State::Known, 30}}},
        {"ticks above 2^32",
         1,
         {{{{{1, stat("4294967296", "0")}}}, 1.0, State::NotYetKnown, -1},
          {{{{1, stat("4294967346", "0")}}}, 2.0, State::Known, 50}}},
        {"a process that cannot be read is left out",
         1,
         {{{{{1, stat("0", "0")}, {2, "2 (p S 1 2 3\n"}, {3, stat("ten", "0")}}}, 1.0, State::NotYetKnown, -1},
          {{{{1, stat("50", "0")}, {2, "2 (p S 1 2 3\n"}, {3, stat("ten", "0")}}}, 2.0, State::Known, 50}}},
        {"no process that can be read", 1, {{{{{2, "2 (p) S 1 2 3 4 5 6 7 8 9 10\n"}}}, 1.0, State::Failed, -1}}},
        {"no folder", 1, {{std::nullopt, 1.0, State::Failed, -1}}},
        {"a failure keeps the previous sample",
         1,
         {{{{{1, stat("0", "0")}}}, 1.0, State::NotYetKnown, -1},
          {std::nullopt, 1.5, State::Failed, -1},
          {{{{1, stat("50", "0")}}}, 2.0, State::Known, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPUPC reader;
        TestSupport::TempDir folder;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            if (step.processes) LayOutProc(folder, *step.processes, static_cast<int>(i));
            // Without a process list the path names a folder that was not made, which must be
            // Failed and not a load of zero.
            const std::filesystem::path proc = step.processes ? folder.Path() : folder / "missing";
            const CpuReading reading = reader.Read(proc, step.now, c.processors, 100);
            EXPECT_EQ(reading.state, step.state);
            EXPECT_EQ(reading.Percent(), step.percent);
        }
    }
}

// Two views that read in turn: each compares with its own previous sample, so neither gets the
// other's shorter interval.
TEST(CpuReaders, EachReaderKeepsItsOwnPreviousSample) {
    TestSupport::TempDir folder;
    folder.WriteFile("a", ProcStat("1000", "5000"));
    folder.WriteFile("b", ProcStat("1300", "5700"));
    CPUAndroid first;
    CPUAndroid second;
    (void)first.Read(folder / "a");
    (void)second.Read(folder / "a");
    EXPECT_EQ(first.Read(folder / "b").Percent(), 30);
    // With a sample shared between the readers, this one would compare b with b, see no time pass
    // and give 0.
    EXPECT_EQ(second.Read(folder / "b").Percent(), 30);

    TestSupport::TempDir proc;
    CPUPC one;
    CPUPC other;
    LayOutProc(proc, {{1, ProcessStat("p", "0", "0")}}, 0);
    (void)one.Read(proc.Path(), 0.0, 1, 100);
    (void)other.Read(proc.Path(), 0.0, 1, 100);
    LayOutProc(proc, {{1, ProcessStat("p", "50", "0")}}, 1);
    EXPECT_EQ(one.Read(proc.Path(), 1.0, 1, 100).Percent(), 50);
    // Here a shared sample would show as -1, because the first reader has just read at the same
    // time 1.0.
    EXPECT_EQ(other.Read(proc.Path(), 1.0, 1, 100).Percent(), 50);
}

TEST(CpuReaders, GiveSaneFiguresOnThisMachine) {
    CPUAndroid counters;
    CPUPC processes;
    // The counters run since boot, so the first read already gives a share; the process sums need
    // two samples, hence the -1 below.
    const CpuReading sinceBoot = counters.Read();
    ASSERT_EQ(sinceBoot.state, State::Known);
    EXPECT_GE(sinceBoot.percent, 0);
    EXPECT_LE(sinceBoot.percent, 100);
    EXPECT_EQ(processes.ReadCPUPC(), -1);
    // Some work between the samples, so both counters move.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    // volatile keeps the compiler from dropping the loop. At 100 ticks a second, 60 ms is about
    // six ticks, and the wait also gives the process reader a real interval to divide by.
    volatile double sink = 0.0;
    while (std::chrono::steady_clock::now() < until) sink = sink + 1.0;
    const CpuReading machine = counters.Read();
    ASSERT_EQ(machine.state, State::Known);
    EXPECT_GE(machine.percent, 0);
    EXPECT_LE(machine.percent, 100);
    const int summed = processes.ReadCPUPC();
    EXPECT_GE(summed, 0);
    EXPECT_LE(summed, 100);
}

}  // namespace
