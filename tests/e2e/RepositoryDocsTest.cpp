// The repository explains itself: the README's links lead to files a clone
// has, and it sends nobody to documents outside the repository.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {
// The path keeps its ".." parts, so the file system resolves them, and the test data directory has
// to exist for the root to be reached.
const std::filesystem::path kRoot = std::filesystem::path(BULWARK_TEST_DATA) / "../../..";

// A file that cannot be opened reads as an empty string, so the searches for required text below
// fail on it.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(RepositoryDocs, TheReadmeLinksToTheArchitectureAndEveryLinkResolves) {
    const std::string readme = Read(kRoot / "README.md");
    ASSERT_FALSE(readme.empty());
    EXPECT_EQ(readme.find("shared documents"), std::string::npos);
    EXPECT_NE(readme.find("(docs/ARCHITECTURE.md)"), std::string::npos);
    // Group 1 stops at "#", so "](docs/a.md#top)" gives "docs/a.md". Targets with a colon, such as
    // web addresses, and bare "#top" anchors do not match.
    const std::regex link(R"(\]\(([^)#:]+)(#[^)]*)?\))");
    int links = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), link); it != std::sregex_iterator(); ++it) {
        ++links;
        EXPECT_TRUE(std::filesystem::exists(kRoot / (*it)[1].str())) << (*it)[1].str();
    }
    // Without a match the loop would check nothing and pass.
    EXPECT_GT(links, 0);
    for (const char* part : {"## The frame", "## From a touch to the board", "## How content is loaded",
                             "## How saves are kept", "## The engine's layers"})
        EXPECT_NE(Read(kRoot / "docs/ARCHITECTURE.md").find(part), std::string::npos) << part;
}
