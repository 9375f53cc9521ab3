// Work handed to the background: whatever it throws never leaves it (a
// worker thread that lets an exception escape ends the whole program, and
// with it the design on screen); the reason reaches the caller instead, in
// Italian, and the work's result is not taken.

#include <gtest/gtest.h>

#include <deque>
#include <new>
#include <stdexcept>

#include "core/Errori.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

struct Esito {
    int fatti = 0;
    std::vector<std::string> motivi;
};

// Every kind of failure a job can meet, with or without a worker between the
// job and its hand-back, and a hand-back that fails itself.
TEST(Lavori, OgniGuastoDiUnLavoroArrivaComeMotivoEMaiOltre) {
    struct Caso {
        const char* nome;
        std::function<void()> lavoro;
        const char* motivo;  // nullptr: the work ends well
    };
    const Caso casi[] = {
        {"riuscito", [] {}, nullptr},
        {"errore del programma", [] { throw ErroreAritmetico("divisione per zero"); }, "divisione per zero"},
        {"errore della libreria", [] { throw std::out_of_range("vector::at"); }, "vector::at"},
        {"memoria", [] { throw std::bad_alloc(); }, "memoria insufficiente"},
        {"altro", [] { throw 42; }, "errore inatteso"},
    };
    for (bool inParallelo : {false, true}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (inParallelo ? ", con un lavoratore" : ", subito"));
            test::Ambiente a;
            Stato& s = a.s();
            std::deque<std::pair<std::function<void()>, std::function<void()>>> coda;
            if (inParallelo)
                s.inParallelo = [&coda](std::function<void()> l, std::function<void()> f) {
                    coda.emplace_back(std::move(l), std::move(f));
                };
            Esito e;
            ASSERT_NO_THROW(s.lavora(c.lavoro, [&e] { ++e.fatti; },
                                     [&e](const std::string& m) { e.motivi.push_back(m); }));
            // The worker runs the job on its thread, then posts the hand-back.
            while (!coda.empty()) {
                auto [lavoro, fatto] = std::move(coda.front());
                coda.pop_front();
                ASSERT_NO_THROW(lavoro());
                ASSERT_NO_THROW(fatto());
            }
            EXPECT_EQ(e.fatti, c.motivo == nullptr ? 1 : 0);
            EXPECT_EQ(e.motivi, c.motivo == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.motivo});
        }
    }
    // What the hand-back throws, on the windows' thread, is a reason too.
    test::Ambiente a;
    std::vector<std::string> motivi;
    EXPECT_NO_THROW(a.s().lavora([] {}, [] { throw std::runtime_error("finestra chiusa"); },
                                 [&](const std::string& m) { motivi.push_back(m); }));
    EXPECT_EQ(motivi, std::vector<std::string>{"finestra chiusa"});
}

}  // namespace
}  // namespace depuris
