#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/manager/RankData.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
class TextField;
class TouchEvent;
}  // namespace rt

namespace tolka {

class ImageLoader;
class NumObj;
class NumObjM2;

// One row of a ranking list: rank (a medal for the first three), the player's picture, name,
// level, score and character, and in friend lists the strawberry button. Without data the row
// is the player's own line.
class RankObj : public rt::Sprite {
  public:
    static constexpr int KIND_TOTAL = 0;
    static constexpr int KIND_FRIEND = 1;
    static constexpr float HEIGHT = 70;
    // Strawberry button frames: own row receiving on / off; a friend who accepts, one already
    // sent to, one who refuses.
    static constexpr int BERRY_ON = 0;
    static constexpr int BERRY_OFF = 1;
    static constexpr int BERRY_SEND = 2;
    static constexpr int BERRY_SENT = 3;
    static constexpr int BERRY_REFUSED = 4;
    // The own line shows at most this rank.
    static constexpr int MAX_OWN_RANK = 99999;

    // pictureHost is the game server's address, where the profile pictures lie.
    explicit RankObj(std::string pictureHost);
    ~RankObj() override;

    // kind 0 total list, 1 friend list; rank 0 without data clears the row, another rank
    // without data makes it the player's own line.
    void init(int kind, int rank = 0, const RankData* data = nullptr);
    // The player's own line; rank 0 (not ranked yet) shows the line without a rank.
    void initOwnLine(int kind, int rank);
    // Detaches the strawberry button.
    void destroy();
    // The row's data; none for the own line or a cleared row.
    const RankData* getData() const { return _data ? &*_data : nullptr; }

    int kind() const { return _kind; }
    // The rank shown and on which display: 3 or 5 digits.
    int shownRank() const;
    int rankDigits() const;
    int shownScore() const;
    bool bigScore() const;
    int medal() const;  // -1 for none
    bool ownLine() const { return _own; }
    // The own line of a player not ranked yet.
    bool unranked() const;
    rt::MovieClip* background() const { return _bg; }
    rt::MovieClip* berryBtn() const { return _berryBtn; }
    rt::MovieClip* character() const { return _char; }
    rt::TextField* nameTxt() const { return _name; }
    NumObj* levelNum() const { return _level; }
    const std::string& pictureUrl() const { return _pictureUrl; }

  private:
    void showRank(int rank, bool own);
    void showBerry(int frame);
    void resetPicture();
    void fillRow(int kind, int rank, const RankData& data);
    void showPicture(const std::string& custno);
    void onBerryTouch(rt::TouchEvent& event);

    std::string _pictureHost;
    int _kind = KIND_TOTAL;
    bool _own = false;
    std::optional<RankData> _data;
    rt::MovieClip* _bg = nullptr;
    rt::MovieClip* _medal = nullptr;
    NumObjM2* _rank3 = nullptr;
    NumObjM2* _rank5 = nullptr;
    rt::TextField* _unranked = nullptr;
    rt::Image* _picture = nullptr;
    rt::TextField* _name = nullptr;
    rt::TextField* _levelTxt = nullptr;
    NumObj* _level = nullptr;
    NumObj* _score = nullptr;
    NumObj* _scoreBig = nullptr;
    rt::MovieClip* _char = nullptr;
    rt::MovieClip* _berryBtn = nullptr;
    ListenerId _berryListener = 0;
    std::string _pictureUrl;
    std::unique_ptr<ImageLoader> _loader;
};

}  // namespace tolka
