#include "debug/CPUAndroid.h"
#include "debug/CPUPC.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/SystemInfo.h"
#include "support/TempDir.h"

namespace {

using HalvernTools::DebugTools::CPUAndroid;
using HalvernTools::DebugTools::CPUPC;
using HalvernTools::DebugTools::CpuReading;
using State = CpuReading::State;

// A /proc/stat whose summary has the given busy time (all in user) and idle time.
std::string ProcStat(const std::string& user, const std::string& idle) {
    return "cpu  " + user + " 0 0 " + idle + " 0 0 0 0 0 0\ncpu0 1 2 3 4 5 6 7 0 0 0\nintr 12345\n";
}

struct Sample {
    const char* file;   // nullptr: the file does not exist
    State state;
    int percent;
};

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
    const std::string split = "cpu  100 10 20 900 5 3 2 0 0 0\n";
    const std::string split2 = "cpu  160 10 30 950 15 3 2 0 0 0\n";   // busy +80, idle +50
    const Case cases[] = {
        {"30 % case", {{first.c_str(), State::NotYetKnown, -1}, {second.c_str(), State::Known, 30}}},
        {"every busy field counts", {{split.c_str(), State::NotYetKnown, -1}, {split2.c_str(), State::Known, 61}}},
        {"fields above 2^31", {{big1.c_str(), State::NotYetKnown, -1}, {big2.c_str(), State::Known, 20}}},
        {"busy near 2^64", {{huge1.c_str(), State::NotYetKnown, -1}, {huge2.c_str(), State::Known, 100}}},
        {"no time between samples", {{first.c_str(), State::NotYetKnown, -1}, {first.c_str(), State::Known, 0}}},
        {"counters going back start again", {{second.c_str(), State::NotYetKnown, -1}, {first.c_str(), State::NotYetKnown, -1},
                                             {second.c_str(), State::Known, 30}}},
        {"missing file", {{nullptr, State::Failed, -1}, {first.c_str(), State::NotYetKnown, -1}}},
        {"a failure keeps the previous sample", {{first.c_str(), State::NotYetKnown, -1}, {"garbage\n", State::Failed, -1},
                                                 {second.c_str(), State::Known, 30}}},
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
        CPUAndroid::Reset();
        TestSupport::TempDir folder;
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            SCOPED_TRACE(i);
            const std::string name = "stat" + std::to_string(i);
            if (c.samples[i].file != nullptr) folder.WriteFile(name, c.samples[i].file);
            const CpuReading reading = CPUAndroid::Read(folder / name);
            EXPECT_EQ(reading.state, c.samples[i].state);
            EXPECT_EQ(reading.Percent(), c.samples[i].percent);
        }
    }
    CPUAndroid::Reset();
}

TEST(CPUAndroid, ReadingsShowAsTextAndAsTheOldPercent) {
    CPUAndroid::Reset();
    TestSupport::TempDir folder;
    folder.WriteFile("a", ProcStat("1000", "5000"));
    folder.WriteFile("b", ProcStat("1300", "5700"));
    EXPECT_EQ(CPUAndroid::Read(folder / "a").Text(), "not yet known");
    EXPECT_EQ(CPUAndroid::ReadCPUAndroid(folder / "b"), 30);
    EXPECT_EQ(CPUAndroid::Last5CPUs, std::vector<int>{30});
    EXPECT_EQ(CPUAndroid::Read(folder / "missing").Text(), "N/A");
    EXPECT_EQ(CPUAndroid::ReadCPUAndroid(folder / "missing"), -1);
    CPUAndroid::Reset();
}

// /proc/self/stat of a process named name with utime and stime in clock ticks.
std::string SelfStat(const std::string& name, const std::string& utime, const std::string& stime) {
    return "4242 (" + name + ") S 1 4242 4242 0 -1 4194304 100 0 0 0 " + utime + " " + stime + " 0 0 20 0 1 0 100 1000 10\n";
}

TEST(CPUPC, ReadsThisProcessTimeOverRealTime) {
    struct Step {
        std::string file;   // empty: the file does not exist
        double now;
        State state;
        int percent;
    };
    struct Case {
        const char* name;
        int processors;
        std::vector<Step> steps;
    };
    // 100 ticks a second: 50 ticks over 1 s are half a processor.
    const Case cases[] = {
        {"half of one processor", 1, {{SelfStat("pomvale", "100", "0"), 10.0, State::NotYetKnown, -1},
                                      {SelfStat("pomvale", "130", "20"), 11.0, State::Known, 50}}},
        {"divided by the processors", 4, {{SelfStat("pomvale", "0", "0"), 0.0, State::NotYetKnown, -1},
                                          {SelfStat("pomvale", "200", "100"), 1.0, State::Known, 75}}},
        {"a name with blanks and parentheses", 1, {{SelfStat("a) (b c", "0", "0"), 1.0, State::NotYetKnown, -1},
                                                    {SelfStat("a) (b c", "25", "0"), 2.0, State::Known, 25}}},
        {"more than all processors is clamped", 2, {{SelfStat("p", "0", "0"), 1.0, State::NotYetKnown, -1},
                                                    {SelfStat("p", "1000", "0"), 2.0, State::Known, 100}}},
        {"no real time between samples", 1, {{SelfStat("p", "0", "0"), 5.0, State::NotYetKnown, -1},
                                              {SelfStat("p", "10", "0"), 5.0, State::NotYetKnown, -1},
                                              {SelfStat("p", "60", "0"), 6.0, State::Known, 50}}},
        {"real time going back", 1, {{SelfStat("p", "0", "0"), 5.0, State::NotYetKnown, -1},
                                      {SelfStat("p", "10", "0"), 4.0, State::NotYetKnown, -1}}},
        {"process time going back", 1, {{SelfStat("p", "50", "0"), 1.0, State::NotYetKnown, -1},
                                         {SelfStat("p", "10", "0"), 2.0, State::NotYetKnown, -1}}},
        {"ticks above 2^32", 1, {{SelfStat("p", "4294967296", "0"), 1.0, State::NotYetKnown, -1},
                                  {SelfStat("p", "4294967346", "0"), 2.0, State::Known, 50}}},
        {"missing file", 1, {{"", 1.0, State::Failed, -1}}},
        {"no closing parenthesis", 1, {{"4242 (pomvale S 1 2 3 4 5 6 7 8 9 10 11 12 13\n", 1.0, State::Failed, -1}}},
        {"too few fields", 1, {{"4242 (p) S 1 2 3 4 5 6 7 8 9 10\n", 1.0, State::Failed, -1}}},
        {"letters for times", 1, {{SelfStat("p", "ten", "0"), 1.0, State::Failed, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPUPC::Reset();
        TestSupport::TempDir folder;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const std::string name = "stat" + std::to_string(i);
            if (!c.steps[i].file.empty()) folder.WriteFile(name, c.steps[i].file);
            const CpuReading reading = CPUPC::Read(folder / name, c.steps[i].now, c.processors, 100);
            EXPECT_EQ(reading.state, c.steps[i].state);
            EXPECT_EQ(reading.Percent(), c.steps[i].percent);
        }
    }
    CPUPC::Reset();
}

TEST(CpuReaders, GiveSaneFiguresOnThisMachine) {
    CPUAndroid::Reset();
    CPUPC::Reset();
    EXPECT_EQ(CPUAndroid::Read().state, State::NotYetKnown);
    EXPECT_EQ(CPUPC::ReadCPUPC(), -1);
    // Some work between the samples, so both counters move.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    volatile double sink = 0.0;
    while (std::chrono::steady_clock::now() < until) sink = sink + 1.0;
    const CpuReading machine = CPUAndroid::Read();
    ASSERT_EQ(machine.state, State::Known);
    EXPECT_GE(machine.percent, 0);
    EXPECT_LE(machine.percent, 100);
    const int process = CPUPC::ReadCPUPC();
    EXPECT_GE(process, 0);
    EXPECT_LE(process, 100);
    CPUAndroid::Reset();
    CPUPC::Reset();
}

}  // namespace
