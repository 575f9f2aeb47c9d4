#include <benchmark/benchmark.h>

#include "runtime/art/PlaceholderAtlas.h"
#include "runtime/core/Format.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/sdl/Window.h"
#include "runtime/ui/Build.h"

namespace {

void AddSprite(rt::Vec3 position, std::string name, std::string layer) {
    auto& renderer = rt::GameObject::Create(name).Add<rt::SpriteRenderer>();
    renderer.gameObject().localPosition = position;
    renderer.sprite.name = std::move(name);
    renderer.sortingLayer = std::move(layer);
}

// 81 floor sprites, 81 pieces and 20 buttons of two elements each.
void BuildBoardAndInterface() {
    for (int i = 0; i < 81; ++i) {
        const rt::Vec3 position{static_cast<float>(i % 9 - 4), static_cast<float>(i / 9 - 4), 0};
        AddSprite(position, i % 2 ? "bg1" : "bg2", "Tile");
        AddSprite(position, rt::Format("b{0}", i % 7 + 1), "Block");
    }
    rt::GameObject& canvas = rt::ui::AddCanvas("Canvas").gameObject();
    for (int i = 0; i < 20; ++i) {
        const rt::Vec2 position{static_cast<float>(i % 5 - 2) * 200,
                                static_cast<float>(i / 5 + 1) * -100};
        rt::ui::AddButton(canvas, "Button", {position, {180, 90}, rt::ui::kTop}, rt::ToText(i));
    }
}

// With SDL's software renderer at 540x960: what a machine without a graphics card would take.
void DrawBoardFrame(benchmark::State& state) {
    rt::Runtime runtime;
    runtime.AddSystem<rt::sdl::Window>(rt::sdl::WindowOptions{.offscreen = true});
    BuildBoardAndInterface();
    runtime.RunFrame();  // Paints the textures.
    for (auto _ : state) runtime.RunFrame();
}
BENCHMARK(DrawBoardFrame)->Unit(benchmark::kMicrosecond);

void HeadlessBoardFrame(benchmark::State& state) {
    rt::Runtime runtime;
    BuildBoardAndInterface();
    for (auto _ : state) runtime.RunFrame();
}
BENCHMARK(HeadlessBoardFrame);

// What the first sight of a sprite at a size adds to its frame.
void PaintSprite(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rt::art::PlaceholderFor({"", "T_b6"}).Rasterize(static_cast<int>(state.range())));
    }
}
BENCHMARK(PaintSprite)->Arg(54)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
