#pragma once

#include <array>
#include <vector>

#include "game/screens/LobbyScreen.h"
#include "runtime/render/Rect.h"

namespace rt {
class Image;
class MovieClip;
class TouchEvent;
}  // namespace rt

namespace tolka {

class Game;
class MapObj;

// The mission map: a tall sea dragged up and down with the ten stage islands, the quest islets
// of cleared stages, and the bottom buttons to survival, the mailbox, invitations and the shop.
class InMap : public LobbyScreen {
  public:
    // The layer's y: the bottom of the map (stage 0) in view, and the top.
    static constexpr float LAYER_BOTTOM = -631;
    static constexpr float LAYER_TOP = 480;
    static constexpr float LAYER_X = -20;
    // How far the layer may move under a finger before the touch is a drag.
    static constexpr float TAP_SLOP = 5;
    static constexpr float FRICTION = 0.9f;
    static constexpr int WAVE_COUNT = 36;
    static constexpr int STAR_COUNT = 17;
    static constexpr int LAND_COUNT = 10;

    explicit InMap(Game& game);

    void disposeTemporarily() override;
    // One frame: the drag speed, the glide and the cloud.
    void step();

    bool drag() const { return _dragging; }
    bool moved() const { return _moved; }
    float layerY() const;
    void setLayerY(float y);
    float speed() const { return _speed; }
    MapObj* island(int stage) const { return _islands[stage]; }
    rt::Sprite* layer() const { return _layer; }
    rt::Image* cloud() const { return _cloud; }

  protected:
    void build() override;
    void enter() override;
    bool fullBannerDue() const override;

  private:
    void addDecorations();
    void onTouch(rt::TouchEvent& event);
    MapObj* islandAt(rt::Point point) const;

    rt::Sprite* _dragArea = nullptr;
    rt::Sprite* _layer = nullptr;
    rt::Image* _cloud = nullptr;
    std::array<MapObj*, 10> _islands{};
    std::vector<rt::MovieClip*> _waves;
    std::vector<rt::MovieClip*> _twinkles;  // stars and land pieces
    bool _dragging = false;
    bool _moved = false;
    float _dragStartY = 0;
    float _speed = 0;
    float _recorded = 0;
    float _cloudAngle = 0;
    MapObj* _touchedIsland = nullptr;
    ListenerId _frameListener = 0;
    ListenerId _touchListener = 0;
};

}  // namespace tolka
