#pragma once

// What the command line's subcommands (--studio, --simula, --verifica) share:
// finding their option among the arguments, CLI11's help in Italian, and how
// a bad use is refused.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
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

// The help as the program writes it: Italian headings, a usage line that
// names what must be given, each option with its value's name only; what an
// option needs besides is said in its description, in words.
class FormatoAiuto : public CLI::Formatter {
public:
    FormatoAiuto() {
        label("Usage", "Uso");
        label("OPTIONS", "OPZIONI");
        label("Positionals", "Argomenti");
    }

    std::string make_usage(const CLI::App* app, std::string nome) const override {
        std::string out = get_label("Usage") + ": " + nome;
        bool altre = false;
        for (const CLI::Option* o : app->get_options()) {
            if (o->get_positional() || !o->get_required()) {
                altre = altre || o->nonpositional();
                continue;
            }
            out += " " + o->get_name(false, true) + valore(o);
        }
        for (const CLI::Option* o : app->get_options()) {
            if (!o->get_positional()) continue;
            const std::string nomeValore = o->get_type_name().empty() ? o->get_name(true, false) : o->get_type_name();
            out += o->get_required() ? " " + nomeValore : " [" + nomeValore + "]";
        }
        if (altre) out += " [" + get_label("OPTIONS") + "]";
        return out + "\n";
    }

    std::string make_option_opts(const CLI::Option* o) const override { return valore(o); }

private:
    // " FILE", " FILE.drs ..." for an option that takes several.
    static std::string valore(const CLI::Option* o) {
        if (!o->get_option_text().empty()) return " " + o->get_option_text();
        if (o->get_type_size() == 0 || o->get_type_name().empty()) return {};
        std::string t = " " + o->get_type_name();
        if (o->get_expected_max() == CLI::detail::expected_max_vector_size) t += " ...";
        return t;
    }
};

// The help's headings and its own flag in Italian.
inline void aiutoInItaliano(CLI::App& app) {
    app.formatter(std::make_shared<FormatoAiuto>());
    app.option_defaults()->group("Opzioni");
    app.set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
}

}  // namespace depuris
