/*
 * Checks where log messages go: to a capture while one is alive, otherwise to the sink that was
 * set, or by default to stderr. A LogCapture takes over when it is constructed and hands back when
 * it is destroyed, so scope decides who receives a message. Repeated messages are thinned to
 * powers of ten, both by LogRepeatFilter and in the default sink's output.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(LogCapture, RecordsTypeAndTextOfEveryMessage) {
    LogCapture log;
    Debug::Log("info");
    Debug::LogWarning("careful");
    Debug::LogError("broken: 数值");
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[0].type, LogType::Log);
    EXPECT_EQ(log.entries()[1].type, LogType::Warning);
    EXPECT_EQ(log.entries()[2].type, LogType::Error);
    EXPECT_EQ(log.entries()[2].text, "broken: 数值"); // no prefix in captured text
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains("care"));
    EXPECT_FALSE(log.Contains("absent"));
    log.Clear();
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST(LogCapture, NestedCapturesRestoreTheOuterOne) {
    LogCapture outer;
    Debug::Log("a");
    {
        // Takes messages only until the closing brace, where its destructor puts outer back, so b
        // does not reach outer.
        LogCapture inner;
        Debug::Log("b");
        EXPECT_EQ(inner.entries().size(), 1u);
    }
    Debug::Log("c");
    ASSERT_EQ(outer.entries().size(), 2u);
    EXPECT_EQ(outer.entries()[0].text, "a");
    EXPECT_EQ(outer.entries()[1].text, "c");
}

TEST(LogSink, CustomSinkIsKeptAcrossACaptureAndResetRestoresStderr) {
    std::vector<std::pair<LogType, std::string>> seen;
    // The text is a view that need not outlive the call, so it is copied. The sink holds seen by
    // reference and has to be reset before the test returns.
    Debug::SetSink([&](LogType type, std::string_view text) { seen.emplace_back(type, std::string(text)); });
    Debug::LogWarning("first");
    {
        LogCapture log;
        Debug::LogWarning("captured");
    }
    Debug::LogError("second");
    Debug::ResetSink();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(LogType::Warning, std::string("first")));
    EXPECT_EQ(seen[1], std::make_pair(LogType::Error, std::string("second")));

    testing::internal::CaptureStderr();
    Debug::Log("plain");
    Debug::LogWarning("w");
    Debug::LogError("e");
    // Plain messages get no prefix on stderr; warnings and errors do.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "plain\nWarning: w\nError: e\n");
}

TEST(LogRepeatFilter, PrintsAMessageOnceThenOnlyAtPowersOfTenWithItsCount) {
    LogRepeatFilter filter;
    std::vector<std::string> printed;
    std::string text;
    for (int frame = 0; frame < 1000; ++frame) {
        if (filter.Admit(LogType::Error, "no arrow table", text)) printed.push_back(text);
        // Same text but another type: it is counted apart, which gives the second plain entry
        // below.
        if (frame == 0 && filter.Admit(LogType::Warning, "no arrow table", text)) printed.push_back(text);
    }
    // Frame 9 brings the tenth error and frame 999 the thousandth.
    EXPECT_EQ(printed, (std::vector<std::string>{"no arrow table", "no arrow table",
                                                 "no arrow table (repeated 10 times)",
                                                 "no arrow table (repeated 100 times)",
                                                 "no arrow table (repeated 1000 times)"}));
    EXPECT_TRUE(filter.Admit(LogType::Error, "another", text)) << "a new message is printed at once";
}

TEST(LogSink, TheDefaultSinkDoesNotFloodWithARepeatedError) {
    testing::internal::CaptureStderr();
    // 7200 repeats pass 1000 but not 10000, so four lines are printed.
    for (int frame = 0; frame < 7200; ++frame)
        Debug::LogError("[ArrowConfig]: missing table (repeat test)");
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "Error: [ArrowConfig]: missing table (repeat test)\n"
                   "Error: [ArrowConfig]: missing table (repeat test) (repeated 10 times)\n"
                   "Error: [ArrowConfig]: missing table (repeat test) (repeated 100 times)\n"
                   "Error: [ArrowConfig]: missing table (repeat test) (repeated 1000 times)\n");
}
