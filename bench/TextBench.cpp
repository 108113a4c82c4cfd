// Laying out a paragraph of lesson text: shaping, line breaking and placement, as a label does
// when its text or size changes (headless: no drawing).
#include "platform/gfx/TextLayout.hpp"

#include <benchmark/benchmark.h>

namespace {

void LayOutParagraph(benchmark::State& state) {
    const std::vector<platform::TextRun> runs{
        {"Le comprimé est avalé ; il se délite dans l’estomac, puis le principe actif passe "
         "dans l’intestin où il est absorbé : il rejoint la circulation sanguine et le foie en "
         "dégrade une partie. ",
         {platform::FontFace::Regular, 30, platform::Color::White()}},
        {"Élimination", {platform::FontFace::Bold, 30, platform::Color::White()}},
        {"\u202f: le reste quitte l’organisme par les reins, dans les urines « en quelques "
         "heures ». Quelle dose faut-il donc\u202f? 500\u00a0mg suffisent-ils\u202f!",
         {platform::FontFace::Regular, 30, platform::Color::White()}},
    };
    platform::FontLibrary& fonts = platform::FontLibrary::Shared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::LayOutText(fonts, runs, {0, 0, 900, 1000}));
    }
}
BENCHMARK(LayOutParagraph);

} // namespace
