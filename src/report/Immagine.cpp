#include "report/Immagine.h"

// libpng and libjpeg report a fault by a longjmp out of their own code. Each
// decoding below keeps what it changes after its setjmp on the heap (the
// state is reached through a pointer set before it), and creates nothing
// with a destructor between the setjmp and the end of the decoding.

#include <png.h>
// jpeglib.h wants the standard types first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace depuris {

namespace {

// Chunks of text or colour profiles larger than this are no logo's.
constexpr png_alloc_size_t kMassimoBloccoPng = png_alloc_size_t{1} << 23;
// Progressive JPEGs take a pass over the picture per scan: a picture takes
// a few dozen, a hostile file thousands (the limit libjpeg-turbo's own
// TurboJPEG interface sets).
constexpr int kMassimeScansioniJpeg = 500;
constexpr long kMassimaMemoriaJpeg = 256L << 20;

bool entroIlimiti(std::int64_t larghezza, std::int64_t altezza) {
    return larghezza <= kMassimoLatoImmagine && altezza <= kMassimoLatoImmagine &&
           larghezza * altezza <= kMassimiPixelImmagine;
}

std::string troppoGrande(std::int64_t larghezza, std::int64_t altezza) {
    return "l'immagine è troppo grande (" + std::to_string(larghezza) + " × " + std::to_string(altezza) +
           " pixel; al massimo 16 milioni di pixel, e " + std::to_string(kMassimoLatoImmagine) + " per lato)";
}

// --- PNG ---

struct Png {
    std::span<const unsigned char> dati;
    std::size_t letti = 0;
    std::vector<png_byte> riga;
    png_uint_32 larghezza = 0, altezza = 0;
};

void leggiPng(png_structp png, png_bytep uscita, png_size_t n) {
    auto* p = static_cast<Png*>(png_get_io_ptr(png));
    if (n > p->dati.size() - p->letti) png_error(png, "fine del file");
    std::memcpy(uscita, p->dati.data() + p->letti, n);
    p->letti += n;
}
// Quiet: the reason given is the caller's.
[[noreturn]] void errorePng(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void avvisoPng(png_structp, png_const_charp) {}

// Reads the header, and with `tutta` every row; false on any fault.
bool decodificaPng(Png* p, bool tutta) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, errorePng, avvisoPng);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, p, leggiPng);
    // Any size a header may state is read, and judged by the caller.
    if (tutta)
        png_set_user_limits(png, kMassimoLatoImmagine, kMassimoLatoImmagine);
    else
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, kMassimoBloccoPng);
    png_set_chunk_cache_max(png, 1000);
    png_read_info(png, info);
    p->larghezza = png_get_image_width(png, info);
    p->altezza = png_get_image_height(png, info);
    if (tutta) {
        // One row at a time, however many passes: the pixels are checked, not kept.
        const int passate = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        p->riga.resize(png_get_rowbytes(png, info));
        for (int k = 0; k < passate; ++k)
            for (png_uint_32 y = 0; y < p->altezza; ++y) png_read_row(png, p->riga.data(), nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// --- JPEG ---

struct Jpeg {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errori{};
    jpeg_progress_mgr avanzamento{};
    std::jmp_buf salto{};
    std::vector<JSAMPLE> riga;
};

[[noreturn]] void erroreJpeg(j_common_ptr c) { std::longjmp(reinterpret_cast<Jpeg*>(c->client_data)->salto, 1); }
// A warning (corrupt data, a premature end) is a fault here: the decoder
// would fill the picture with grey and go on.
void messaggioJpeg(j_common_ptr c, int livello) {
    if (livello < 0) erroreJpeg(c);
}
void avanzamentoJpeg(j_common_ptr c) {
    const auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > kMassimeScansioniJpeg) erroreJpeg(c);
}

bool decodificaJpeg(Jpeg* j, std::span<const unsigned char> dati, bool tutta) {
    j->info.err = jpeg_std_error(&j->errori);
    j->errori.error_exit = erroreJpeg;
    j->errori.emit_message = messaggioJpeg;
    j->info.client_data = j;
    if (setjmp(j->salto)) {
        jpeg_destroy_decompress(&j->info);
        return false;
    }
    jpeg_create_decompress(&j->info);
    j->info.mem->max_memory_to_use = kMassimaMemoriaJpeg;
    j->avanzamento.progress_monitor = avanzamentoJpeg;
    j->info.progress = &j->avanzamento;
    jpeg_mem_src(&j->info, dati.data(), static_cast<unsigned long>(dati.size()));
    jpeg_read_header(&j->info, TRUE);
    if (tutta) {
        jpeg_start_decompress(&j->info);
        j->riga.resize(static_cast<std::size_t>(j->info.output_width) *
                       static_cast<std::size_t>(j->info.output_components));
        JSAMPROW righe[] = {j->riga.data()};
        while (j->info.output_scanline < j->info.output_height) jpeg_read_scanlines(&j->info, righe, 1);
        jpeg_finish_decompress(&j->info);
    }
    jpeg_destroy_decompress(&j->info);
    return true;
}

}  // namespace

std::optional<ImmagineDecodificata> decodificaImmagine(std::span<const unsigned char> dati, std::string& motivo) {
    static constexpr unsigned char kFirmaPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = dati.size() >= 8 && std::memcmp(dati.data(), kFirmaPng, 8) == 0;
    const bool jpeg = dati.size() >= 3 && dati[0] == 0xFF && dati[1] == 0xD8 && dati[2] == 0xFF;
    if (!png && !jpeg) {
        motivo = "non è un'immagine PNG o JPEG";
        return std::nullopt;
    }
    ImmagineDecodificata r;
    r.estensione = png ? "png" : "jpeg";
    const char* danneggiata =
        png ? "l'immagine PNG è danneggiata o incompleta" : "l'immagine JPEG è danneggiata o incompleta";
    // The size first, from the header alone: the pixels are decoded only
    // once it is within the bounds.
    std::int64_t larghezza = 0, altezza = 0;
    bool intestazione = false;
    if (png) {
        auto p = std::make_unique<Png>();
        p->dati = dati;
        intestazione = decodificaPng(p.get(), false);
        larghezza = p->larghezza, altezza = p->altezza;
    } else {
        auto j = std::make_unique<Jpeg>();
        intestazione = decodificaJpeg(j.get(), dati, false);
        larghezza = j->info.image_width, altezza = j->info.image_height;
    }
    if (larghezza > 0 && altezza > 0 && !entroIlimiti(larghezza, altezza)) {
        motivo = troppoGrande(larghezza, altezza);
        return std::nullopt;
    }
    if (!intestazione) {
        motivo = danneggiata;
        return std::nullopt;
    }
    if (larghezza <= 0 || altezza <= 0) {
        motivo = "l'immagine non ha dimensioni";
        return std::nullopt;
    }
    bool intera = false;
    if (png) {
        auto p = std::make_unique<Png>();
        p->dati = dati;
        intera = decodificaPng(p.get(), true);
    } else {
        auto j = std::make_unique<Jpeg>();
        intera = decodificaJpeg(j.get(), dati, true);
    }
    if (!intera) {
        motivo = danneggiata;
        return std::nullopt;
    }
    r.larghezza = static_cast<int>(larghezza);
    r.altezza = static_cast<int>(altezza);
    return r;
}

}  // namespace depuris
