// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/command_line.h"

#include "core/document/file_error.h"
#include "tool/exit_code.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace orlith::tool {

namespace {

constexpr int kHelpCode = 'h';
// Options without a short letter are told apart by codes past any character.
constexpr int kFirstLongOnlyCode = 256;

struct GetoptTables {
    std::vector<option> longOptions;
    std::string shortOptions;
};

GetoptTables TablesFor(std::initializer_list<OptionSpec> allowedOptions)
{
    GetoptTables tables;
    // '+' would stop at the first operand; without it getopt_long takes options anywhere, and
    // ':' first makes a missing value its own answer instead of a message of getopt's.
    tables.shortOptions = ":h";
    tables.longOptions.push_back({"help", no_argument, nullptr, kHelpCode});
    int nextLongOnlyCode = kFirstLongOnlyCode;
    for (const OptionSpec& spec : allowedOptions) {
        const int code = spec.shortName != 0 ? spec.shortName : nextLongOnlyCode++;
        tables.longOptions.push_back(
            {spec.longName.data() + 2, spec.bTakesValue ? required_argument : no_argument, nullptr, code});
        if (spec.shortName != 0) {
            tables.shortOptions += spec.shortName;
            if (spec.bTakesValue)
                tables.shortOptions += ':';
        }
    }
    tables.longOptions.push_back({nullptr, 0, nullptr, 0});
    return tables;
}

const OptionSpec* SpecWithCode(std::initializer_list<OptionSpec> allowedOptions, int code)
{
    int nextLongOnlyCode = kFirstLongOnlyCode;
    for (const OptionSpec& spec : allowedOptions) {
        const int specCode = spec.shortName != 0 ? spec.shortName : nextLongOnlyCode++;
        if (specCode == code)
            return &spec;
    }
    return nullptr;
}

// The option getopt_long stopped at, as the user spelt it (without a value given with '=').
std::string OffendingOption(char* const* argv, int optionIndex, int shortOption)
{
    const std::string arg = argv[optionIndex];
    if (shortOption != 0 && !arg.starts_with("--"))
        return std::string("-") + static_cast<char>(shortOption);
    return arg.substr(0, arg.find('='));
}

} // namespace

bool CommandArguments::HasFlag(std::string_view longName) const
{
    return std::any_of(options.begin(), options.end(),
                       [longName](const auto& option) { return option.first == longName; });
}

std::optional<std::string> CommandArguments::Value(std::string_view longName) const
{
    for (auto option = options.rbegin(); option != options.rend(); ++option) {
        if (option->first == longName)
            return option->second;
    }
    return std::nullopt;
}

CommandArguments ParseCommandArguments(const std::vector<std::string>& args,
                                       std::initializer_list<OptionSpec> allowedOptions)
{
    // getopt_long permutes its argv: it gets copies, the subcommand's name standing first.
    std::vector<std::string> strings{"orlith-tool"};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(strings.size() + 1);
    for (std::string& string : strings)
        argv.push_back(string.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(strings.size());
    const GetoptTables tables = TablesFor(allowedOptions);

    CommandArguments parsed;
    const auto noteError = [&parsed](std::string problem) {
        if (parsed.error.empty())
            parsed.error = std::move(problem);
    };
    optind = 0; // a full restart of glibc's getopt, which keeps state between calls
    opterr = 0;
    for (;;) {
        const int previousIndex = optind == 0 ? 1 : optind;
        const int code = getopt_long(argc, argv.data(), tables.shortOptions.c_str(), tables.longOptions.data(),
                                     nullptr);
        if (code == -1)
            break;
        // getopt_long has stepped past the option; the argument it read it from is the one before,
        // or the same one while a group of short options ("-jw") is still being read.
        const int optionIndex = std::min(std::max(optind - 1, previousIndex), argc - 1);
        if (code == kHelpCode) {
            parsed.help = true;
        } else if (code == '?') {
            noteError("unknown option '" + OffendingOption(argv.data(), optionIndex, optopt) + "'");
        } else if (code == ':') {
            noteError(OffendingOption(argv.data(), optionIndex, optopt) + " needs a value");
        } else if (const OptionSpec* spec = SpecWithCode(allowedOptions, code)) {
            parsed.options.emplace_back(std::string(spec->longName), spec->bTakesValue ? std::string(optarg) : "");
        }
    }
    for (int i = optind; i < argc; ++i)
        parsed.operands.emplace_back(argv[static_cast<size_t>(i)]);
    return parsed;
}

bool PrintOut(std::string_view text)
{
    // The flush belongs to the test: buffered text may fail to reach a full disk only then.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return true;
    PrintError(MessageOf(FileErrorFromErrno(errno), "the standard output"));
    return false;
}

void PrintError(std::string_view line)
{
    // The precision passes the length, since a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

int UsageError(std::string_view command, std::string_view problem)
{
    const std::string name = command.empty() ? "orlith-tool" : "orlith-tool " + std::string(command);
    PrintError(name + ": " + std::string(problem));
    PrintError("Run '" + name + " --help' for usage.");
    return kExitUsage;
}

} // namespace orlith::tool
