#pragma once

// What the command line's subcommands (--studio, --simula, --verifica) share:
// finding their option among the arguments, CLI11's help in Italian, and how
// a bad use is refused.

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <string_view>

namespace depuris {

// The option, alone or as "OPZIONE=valore", is among the arguments.
inline bool chiedeOpzione(int argc, char** argv, std::string_view opzione) {
    const std::string conValore = std::string(opzione) + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == opzione || a.starts_with(conValore)) return true;
    }
    return false;
}

// -h or --help among the arguments: help wins over anything else, also over
// an option still without its value.
inline bool chiedeAiuto(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help") return true;
    }
    return false;
}

// A bad use: one line on standard error, exit status 2.
inline int sbagliato(const std::string& motivo) {
    std::cerr << "depuris: " << motivo << '\n';
    return 2;
}

// Prints the help when it is asked for; true then, and the command is done.
inline bool mostraAiutoSeChiesto(const CLI::App& app, int argc, char** argv) {
    if (!chiedeAiuto(argc, argv)) return false;
    std::cout << app.help();
    return true;
}

// The help's headings and its own flag in Italian.
inline void aiutoInItaliano(CLI::App& app) {
    app.get_formatter()->label("Usage", "Uso");
    app.get_formatter()->label("OPTIONS", "OPZIONI");
    app.get_formatter()->label("POSITIONALS", "ARGOMENTI");
    app.get_formatter()->label("REQUIRED", "OBBLIGATORIO");
    app.option_defaults()->group("Opzioni");
    app.set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
}

}  // namespace depuris
