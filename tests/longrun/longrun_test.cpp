// Long run on the real window: many new games, paints and hints must not make the heap grow.
//
// Live heap bytes are read from the allocator (the sanitizer's when sanitized, glibc's otherwise),
// so freed memory held back for reuse or in AddressSanitizer's quarantine does not count. Leaks of
// memory no longer referenced are LeakSanitizer's job at the end of the sanitized run.
#include "support/board_invariants.h"
#include "support/message_box_closer.h"
#include "controls/updownselector.h"
#include "boardview/boardview.h"
#include "gamewindow.h"
#include "support/window_parts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC installs no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace lampiro::test {
namespace {

std::size_t liveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

TEST(LongRun, TenThousandGamesAndAThousandHintsKeepTheHeapFlat)
{
    constexpr int games = 10000;
    constexpr int warmUpGames = 100;
    constexpr int hintEvery = games / 1000;
    // Room for caches that settle late (glyphs, pixmaps); a leak of even 30 bytes a game exceeds it.
    constexpr std::size_t allowance = 256 * 1024;

    auto window = std::make_unique<GameWindow>();
    StandardRandom random(4711);
    window->setRandomSource(&random);
    const WindowParts parts(*window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // A hint may solve a board: its congratulation is closed at once.
    MessageBoxCloser closer;

    std::size_t warmUpPeak = 0;
    std::size_t laterPeak = 0;
    int hints = 0;
    int direction = +1;
    for (int game = 1; game <= games; ++game) {
        // Every size in turn through the selector, and the button in between.
        if (game % 2 == 0) {
            if (parts.sizeSelector->value() + 2 * direction > 14 || parts.sizeSelector->value() + 2 * direction < 6)
                direction = -direction;
            parts.sizeSelector->step(direction);
        } else {
            window->startNewGame();
        }
        parts.board->repaint();
        if (game % hintEvery == 0) {
            window->showHint();
            ++hints;
        }
        const std::string fault = boardFault(window->game());
        ASSERT_TRUE(fault.empty()) << "game " << game << ": " << fault;
        const std::size_t live = liveHeapBytes();
        (game <= warmUpGames ? warmUpPeak : laterPeak) = std::max(game <= warmUpGames ? warmUpPeak : laterPeak, live);
    }
    std::cout << "long run: " << games << " games, " << hints << " hints, " << closer.count
              << " congratulations; live heap peak " << warmUpPeak / 1024 << " KiB in the first "
              << warmUpGames << " games, " << laterPeak / 1024 << " KiB afterwards\n";
    EXPECT_EQ(hints, 1000);
    EXPECT_LE(laterPeak, warmUpPeak + allowance) << "the heap grows with the number of games";
}

}  // namespace
}  // namespace lampiro::test
