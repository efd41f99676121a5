// What a terms page costs the web view: reading its markup, laying it out with its first frame
// (every text drawn into its bitmap), and a frame while a finger drags it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/app/Application.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/ui/HtmlDocument.h"
#include "runtime/ui/WebView.h"

namespace {

// A page shaped like the terms pages: a title, nine sections in each language, a list.
std::string termsPage() {
    std::string html =
        "<!DOCTYPE html><html><head><title>Terms</title><style>p{margin:0}</style></head><body>"
        "<h1>Tolka Terms</h1><ul><li>One item of a list</li><li>Another item</li></ul>";
    for (int i = 1; i <= 9; ++i) {
        html += "<h2>" + std::to_string(i) + ". 목적 Purpose</h2>";
        html += "<p>이 약관은 Tolka 팀이 제공하는 모바일 퍼즐 게임을 이용하는 조건을 정합니다. "
                "게임을 시작하면 이 약관에 동의한 것으로 봅니다.</p>";
        html += "<p>These terms set the conditions for playing the game, a mobile puzzle game "
                "provided by the team. By starting the game you accept these terms &amp; more.</p>";
    }
    return html + "</body></html>";
}

rt::AppConfig headless() {
    rt::AppConfig config;
    config.headless = true;
    return config;
}

void BM_ParseTermsPage(benchmark::State& state) {
    const std::string html = termsPage();
    for (auto _ : state) benchmark::DoNotOptimize(rt::HtmlDocument::parse(html));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_ParseTermsPage)->Unit(benchmark::kMicrosecond);

void BM_LayOutTermsPageAndDrawItOnce(benchmark::State& state) {
    rt::Application app(std::make_unique<rt::SdlBackend>(headless()), headless());
    auto* view =
        app.stage().add<rt::WebView>(app.runtime(), 480, 736, rt::WebView::Texts{"...", "!"});
    const std::string html = termsPage();
    for (auto _ : state) {
        view->loadHtml(html);
        app.render();
    }
    state.counters["texts"] = view->page()->numChildren();
}
BENCHMARK(BM_LayOutTermsPageAndDrawItOnce)->Unit(benchmark::kMillisecond);

void BM_DraggedPageFrame(benchmark::State& state) {
    rt::Application app(std::make_unique<rt::SdlBackend>(headless()), headless());
    auto* view =
        app.stage().add<rt::WebView>(app.runtime(), 480, 736, rt::WebView::Texts{"...", "!"});
    view->setY(64);
    view->loadHtml(termsPage());
    app.step(16);
    rt::TouchProcessor& touches = app.stage().touches();
    touches.began(0, 240, 400);
    float y = 400;
    float direction = -4;
    for (auto _ : state) {
        if (y < 120 || y > 760) direction = -direction;
        y += direction;
        touches.moved(0, 240, y);
        app.step(16);
    }
    touches.ended(0, 240, y);
}
BENCHMARK(BM_DraggedPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace
