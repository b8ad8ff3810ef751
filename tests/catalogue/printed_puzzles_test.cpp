// The tests' copy of the printed 6 x 6 puzzles is the catalogue's own first section, and the
// catalogue tools' printed puzzles say the same.
#include "catalogue_layout.h"
#include "text_file.h"

#include "logic/catalogue.h"
#include "support/printed_puzzles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lampiro::tools {
namespace {

TEST(PrintedPuzzles, TestCopyIsTheCatalogueFirstSection)
{
    std::string text;
    ASSERT_TRUE(readTextFile(LAMPIRO_CATALOGUE_FILE, text));
    const std::vector<std::string> catalogue = catalogueLinesFromText(text);
    const std::vector<std::string> copy = catalogueLinesFromText(test::sixBySixCatalogue);
    ASSERT_LE(copy.size(), catalogue.size());
    for (std::size_t i = 0; i < copy.size(); ++i)
        EXPECT_EQ(copy[i], catalogue[i]) << "line " << i;
    // The copy ends where the next section starts.
    EXPECT_EQ(catalogue.at(copy.size()), sizeLine(8));

    for (int number = 1; number <= 11; ++number) {
        const std::string header = puzzleHeader(6, number);
        const PrintedPuzzle *printed = findPrintedPuzzle(header);
        ASSERT_NE(printed, nullptr) << header;
        const auto at = std::find(copy.begin(), copy.end(), header);
        ASSERT_NE(at, copy.end()) << header;
        const std::vector<std::string> lines(at + 1, at + 7);
        EXPECT_EQ(lines, printed->lines) << header;
    }
}

}  // namespace
}  // namespace lampiro::tools
