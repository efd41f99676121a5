/*
 * Builds a 480 x 800 demonstration scene entirely in its constructor, with text, tweened fruit,
 * star clips, a clipped scrolling strip and a button. Afterwards nothing here runs per frame: the
 * tweens, clips and particles are handed the scheduler, and the button's listener does the rest.
 * The background is added first so that the later children are drawn over it.
 */
#include "runtime/demo/DemoScene.h"

#include <numbers>

#include "runtime/anim/Scheduler.h"
#include "runtime/demo/DemoArt.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/particles/ParticleSystem.h"

namespace demo {

namespace {
// A variance of 180 around the angle covers the full circle, so sparks fly in every direction
// before gravity pulls them down. Lifetimes range from 0.6 to 1.2 and speeds from 140 to 300; the
// final alpha of 0 fades them out.
constexpr const char* SPARKS = R"(<particleEmitterConfig>
  <emitterType value="0"/><maxParticles value="120"/><particleLifeSpan value="0.9"/>
  <particleLifespanVariance value="0.3"/><startParticleSize value="28"/>
  <finishParticleSize value="6"/><angle value="270"/><angleVariance value="180"/>
  <speed value="220"/><speedVariance value="80"/><gravity x="0" y="300"/>
  <startColor red="1" green="0.85" blue="0.3" alpha="1"/>
  <finishColor red="1" green="0.3" blue="0.2" alpha="0"/>
  </particleEmitterConfig>)";
}  // namespace

DemoScene::DemoScene(rt::Scheduler& scheduler) {
    setName("DemoScene");
    auto atlas = DemoArt::atlas();
    add<rt::Quad>(480, 800, 0xFDF3E1)->setName("background");

    auto* title = add<rt::TextField>(440, 80, "과일 퍼즐 런타임\nFruit puzzle runtime", "Verdana",
                                     30, 0x5A3214, true);
    title->setPosition(20, 30);
    title->setName("title");

    auto* body = add<rt::TextField>(440, 90,
                                    "한글과 English가 한 줄에서 자연스럽게 줄바꿈되는지 "
                                    "보여 주는 긴 문장입니다.",
                                    "Verdana", 18, 0x333333);
    body->setPosition(20, 120);
    body->setName("body");

    // Fruits bouncing in with different easings.
    const rt::EaseFn eases[] = {rt::Easing::easeOutBounce, rt::Easing::easeOutElastic,
                                rt::Easing::easeOutBack, rt::Easing::easeInOutCirc};
    for (int i = 0; i < 4; ++i) {
        auto* fruit = add<rt::Image>(atlas->texture("fruit0000"));
        // The middle of the 100 x 100 picture, so the position below is the fruit's centre and
        // scaling does not shift it.
        fruit->setPivot(50, 50);
        // Centres at 75, 185, 295 and 405; at 80 pixels wide after scaling, the row keeps 35
        // pixels free on either side.
        fruit->setPosition(75 + i * 110.0f, 230);
        fruit->setScale(0.8f);
        // Delays of 0, 200, 400 and 600 stagger the fruits, which otherwise share the same path
        // and duration.
        scheduler.tween(fruit, 1200, eases[i])->y(330).delay(200 * i).repeat(0, true);
    }

    // A looping clip and a spinning, pulsing star.
    auto* star = add<rt::MovieClip>(scheduler, atlas->frames("star"), 12);
    star->setPosition(40, 420);
    star->play();
    auto* spinner = add<rt::MovieClip>(scheduler, atlas->frames("star"), 24);
    // Turns the star about its own centre. With the pivot at 32, y = 452 covers 420 to 484, level
    // with the unpivoted star placed at 420.
    spinner->setPivot(32, 32);
    spinner->setPosition(400, 452);
    spinner->play();
    // A full turn ends looking as it began, so the repeat shows no jump. The second tween changes
    // brightness only, so the two can run together on one object.
    scheduler.tween(spinner, 2000)->rotation(2 * std::numbers::pi_v<float>).repeat(0);
    scheduler.tween(spinner, 800, rt::Easing::easeInOut)->brightness(0.6f).repeat(0, true);

    // A clipped strip scrolling under a window.
    auto* window = add<rt::Sprite>();
    window->setName("scroller");
    window->setPosition(120, 420);
    // The clip belongs to the window and the movement to the strip inside it, so the visible area
    // stands still while the quads pass. The rectangle is in the window's own coordinates.
    window->setClipRect(rt::Rect{0, 0, 240, 64});
    auto* strip = window->add<rt::Sprite>();
    for (int i = 0; i < 8; ++i) {
        auto* q = strip->add<rt::Quad>(56, 56, i % 2 ? 0x8BC34A : 0xFF9800);
        q->setPosition(i * 64.0f + 4, 4);
    }
    // Eight cells of 64 make 512, and 512 - 240 = 272 brings the last cell exactly to the window's
    // right edge.
    scheduler.tween(strip, 3000, rt::Easing::easeInOut)->x(-272).repeat(0, true);

    // The button: each press fires a burst and counts.
    burst_ = add<rt::ParticleSystem>(scheduler, rt::ParticleConfig::fromXml(SPARKS),
                                     atlas->texture("spark0000"));
    burst_->setPosition(240, 600);
    auto* button = add<rt::Button>(atlas->texture("button0000"), "눌러 보세요 / Press",
                                   atlas->texture("button0001"));
    button->label().setColor(0xFFFFFF);
    button->setName("pressButton");
    button->setPosition(140, 640);
    counter_ = add<rt::TextField>(440, 40, "0", "Verdana", 22, 0x5A3214, true);
    counter_->setPosition(20, 720);
    counter_->setName("counter");
    // The listener captures this and uses burst_ and counter_, so both are set before it is added,
    // and it must not be called after the scene is gone. The count goes up before it is shown: the
    // first press turns "0" into "1".
    button->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        counter_->setText(std::to_string(++presses_));
        burst_->start(300);
    });
}

}  // namespace demo
