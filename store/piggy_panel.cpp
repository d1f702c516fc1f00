#include "store/piggy_panel.h"

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

void PiggyPanel::Show() {
    GameContext* gc = GameContext::Instance();
    int gems = gc ? gc->userProfiles.piggyBankGem : 0;
    if (gems < 0) gems = 0;
    gameObject()->SetActive(true);
    transform()->localScale = Vector3{1, 1, 1};
    Ref<PiggyPanel> self(this);
    EscapeKeyCtr::Instance()->AddDirections([self] {
        if (PiggyPanel* p = self.get()) p->gameObject()->SetActive(false);
    }, this);
    float share = maxValue > 0 ? float(gems) / maxValue : 0;
    if (gemText) gemText->text = std::to_string(gems);
    if (fill) fill->fillAmount = share;
    if (percentText) percentText->text = std::to_string(int(share * 100)) + "%";
    if (buyButton) buyButton->interactable = gems >= kBuyFrom;
}

void PiggyPanel::Close() {
    gameObject()->SetActive(false);
    EscapeKeyCtr::Instance()->PopOut();
}
