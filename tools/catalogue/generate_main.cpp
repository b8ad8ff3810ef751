// catalogue_generate: makes one puzzle from a seed, or rebuilds the whole built-in catalogue
// from its recipe.
#include "catalogue_layout.h"
#include "checker.h"
#include "text_file.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

// Command-line front end with two paths. main reads the arguments in one pass, then either hands a
// recipe to rebuild or passes a size and a seed to generatePuzzle. Both paths build the complete
// text in memory before writing it, so a failure on the way leaves the output untouched. Exit code
// 2 stands for usage errors, an unparsable recipe and file trouble, 1 for a search, rebuild or
// comparison that did not succeed, and 0 for success.
constexpr const char *usage =
    "usage: catalogue_generate SIZE SEED [--grade=G] [--black=P] [--header=H] [--output=FILE]\n"
    "       catalogue_generate --rebuild=RECIPE [--output=FILE | --compare=FILE]\n"
    "  The first form writes one puzzle of SIZE x SIZE cells (2 .. 14) as a header line H\n"
    "  (default \"[SIZE-1\") and its cell lines. G is \"propagation\" (the default: the deduction\n"
    "  rules alone solve it) or \"one-level\" or \"one-level:K\" (it needs the one-level step, at\n"
    "  least K times); P is the share of black cells aimed at, in percent (default 20).\n"
    "  The second form rebuilds the built-in catalogue from the printed puzzles and the recipe;\n"
    "  --compare exits 1 unless FILE equals the rebuilt catalogue byte for byte.\n";

// Returns the process exit code for main to pass on. An empty compare selects writing to output;
// otherwise output is ignored, which is why main refuses a named output beside --compare.
int rebuild(const std::string &recipePath, const std::string &output, const std::string &compare)
{
    using namespace lampiro::tools;
    std::string recipeText;
    if (!readTextFile(recipePath, recipeText)) {
        std::cerr << "catalogue_generate: cannot read " << recipePath << "\n";
        return 2;
    }
    std::vector<RecipeEntry> entries;
    std::string error;
    if (!parseRecipe(recipeText, entries, error)) {
        std::cerr << "catalogue_generate: " << error << "\n";
        return 2;
    }
    const RebuiltCatalogue rebuilt = rebuildCatalogue(entries);
    if (!rebuilt.ok) {
        std::cerr << "catalogue_generate: " << rebuilt.error << "\n";
        return 1;
    }
    const std::string text = catalogueText(rebuilt.lines);
    if (compare.empty())
        return writeTextFile(output, text) ? 0 : 2;
    std::string committed;
    if (!readTextFile(compare, committed)) {
        std::cerr << "catalogue_generate: cannot read " << compare << "\n";
        return 2;
    }
    if (committed == text) {
        std::cout << compare << " equals the catalogue rebuilt from " << recipePath << "\n";
        return 0;
    }
    // Walks the common prefix and counts its newlines, which gives the 0-based line of the first
    // difference. For "a\nb" against "a\nc" the walk passes one newline, stops at the last letter
    // and reports 1. When one text is a prefix of the other, the size tests end the walk at the
    // end of the shorter one.
    std::size_t line = 0;
    std::size_t i = 0;
    while (i < text.size() && i < committed.size() && text[i] == committed[i])
        line += text[i++] == '\n' ? 1 : 0;
    std::cerr << compare << " differs from the catalogue rebuilt from " << recipePath
              << ", first at line index " << line << "\n";
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    using namespace lampiro::tools;
    GeneratorOptions options;
    std::string header;
    std::string output = "-";
    std::string recipe;
    std::string compare;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Gives the text after the prefix, or null when the argument does not start with it. The
        // pointer leads into argument and dies with this loop pass, so the branches copy or parse
        // it at once. An empty value is still non-null: "--header=" takes its branch and leaves
        // header empty, which later means the default header.
        const auto value = [&argument](const char *prefix) -> const char * {
            const std::string p = prefix;
            return argument.rfind(p, 0) == 0 ? argument.c_str() + p.size() : nullptr;
        };
        // Cleared by a bad value or an unknown option. The bare "--" test has to stay behind the
        // known prefixes, since it would match them too.
        bool good = true;
        if (const char *v = value("--grade="))
            good = parseGradeTarget(v, options);
        else if (const char *v = value("--black="))
            good = lampiro::parseWholeNumber(v, options.blackPercent) && options.blackPercent >= 0
                && options.blackPercent <= 60;
        else if (const char *v = value("--header="))
            header = v;
        else if (const char *v = value("--output="))
            output = v;
        else if (const char *v = value("--rebuild="))
            recipe = v;
        else if (const char *v = value("--compare="))
            compare = v;
        else if (argument.rfind("--", 0) == 0)
            good = false;
        else
            positional.push_back(argument);
        if (!good) {
            std::cerr << usage;
            return 2;
        }
    }

    // An empty recipe name counts as no recipe, so "--rebuild=" alone falls through to the
    // one-puzzle form and ends in the usage text for lack of positionals.
    if (!recipe.empty()) {
        if (!positional.empty() || (!compare.empty() && output != "-")) {
            std::cerr << usage;
            return 2;
        }
        return rebuild(recipe, output, compare);
    }
    // The short-circuit order matters: the size range is tested after both numbers have parsed.
    if (positional.size() != 2 || !lampiro::parseWholeNumber(positional[0], options.size)
        || !lampiro::parseWholeNumber(positional[1], options.seed) || options.size < 2
        || options.size > lampiro::maxBoardSize || !compare.empty()) {
        std::cerr << usage;
        return 2;
    }
    const GeneratedPuzzle generated = generatePuzzle(options);
    if (!generated.found) {
        std::cerr << "catalogue_generate: no puzzle found in " << generated.attempts
                  << " attempts; try another seed or grade\n";
        return 1;
    }
    std::string text = (header.empty() ? lampiro::puzzleHeader(options.size, 1) : header) + "\n";
    for (const std::string &line : cellLinesFromPuzzle(generated.puzzle))
        text += line + "\n";
    // Reported on the error stream to keep it apart from the puzzle text.
    std::cerr << "grade " << gradeText(generated.grade) << " after " << generated.attempts
              << " attempts\n";
    return writeTextFile(output, text) ? 0 : 2;
}
