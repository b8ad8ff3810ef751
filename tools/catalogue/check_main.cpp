// catalogue_check: checks a catalogue file and reports on every puzzle in it.
#include "checker.h"
#include "text_file.h"

#include "logic/catalogue.h"

#include <iostream>
#include <string>

namespace {

// Runs checkCatalogue on one file and turns its report into text and an exit code. The arguments
// fill a CheckOptions, readTextFile loads the text, and formatReport produces the output, which
// --quiet filters line by line. An unreadable file exits with 2, as a usage error does, which
// leaves 1 for a catalogue with faults.
constexpr const char *usage =
    "usage: catalogue_check [--free] [--limit=N] [--quiet] FILE\n"
    "  Checks a puzzle catalogue; exits 0 when it passes, 1 on any fault, 2 on a usage error.\n"
    "  --free     any sequence of puzzles instead of the built-in catalogue's exact layout\n"
    "  --limit=N  count solutions up to N (default 10, at least 2)\n"
    "  --quiet    print the faults and the summary only\n";

}  // namespace

int main(int argc, char **argv)
{
    using namespace lampiro::tools;
    CheckOptions options;
    bool quiet = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--free") {
            options.builtInLayout = false;
        } else if (argument == "--quiet") {
            quiet = true;
        } else if (argument.rfind("--limit=", 0) == 0) {
            // The prefix is 8 characters long, so "--limit=5" leaves "5" to be parsed.
            if (!lampiro::parseWholeNumber(std::string_view(argument).substr(8), options.solutionLimit)
                || options.solutionLimit < 2) {
                std::cerr << usage;
                return 2;
            }
        } else if (path.empty() && (argument == "-" || argument[0] != '-')) {
            // A lone "-" counts as a path; a second path falls through to the usage error.
            path = argument;
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    if (path.empty()) {
        std::cerr << usage;
        return 2;
    }
    std::string text;
    if (!readTextFile(path, text)) {
        std::cerr << "catalogue_check: cannot read " << path << "\n";
        return 2;
    }
    const CatalogueReport report = checkCatalogue(text, options);
    const std::string out = formatReport(report);
    if (!quiet) {
        std::cout << out;
    } else {
        // The faults and the summary line: everything not a plain per-puzzle line.
        std::size_t start = 0;
        while (start < out.size()) {
            // Relies on formatReport ending its text with a newline; without one, end would be
            // npos and start would wrap round to 0.
            const std::size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            // The final newline is the last character, so end + 1 equals the size only on the
            // summary line.
            if (line.find("FAULT") != std::string::npos || end + 1 == out.size())
                std::cout << line << "\n";
            start = end + 1;
        }
    }
    return report.passed() ? 0 : 1;
}
