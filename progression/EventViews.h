// What the event buttons share: their views taken by name when a template leaves them unset,
// the events' unlock level, the sprite names of the event houses and the welcome panel.
#pragma once

#include <string>

#include "core/UIPanelBinding.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

class EventDataInfo;

namespace EventViews {

// Keeps a handle the template set; else the component of the first object of that name below
// the root (no error when there is none: such views are optional).
template <class T>
void Bind(engine::GameObject& iRoot, const std::string& iName, engine::Handle<T>& ioView) {
    if (ioView.Get() != nullptr) {
        return;
    }
    if (engine::Transform* t = FindDeep(iRoot.GetTransform(), iName)) {
        if (T* found = t->GetGameObject().GetComponent<T>()) {
            ioView = found;
        }
    }
}
void BindObject(engine::GameObject& iRoot, const std::string& iName,
                engine::Handle<engine::GameObject>& ioView);

// The player's record of that key, whether valid or not (no error line); null without one.
EventDataInfo* FindRecord(const std::string& iKey);
// The player is below the events' unlock level (or no game is loaded).
bool EventsLocked();
// The event's house has a row in the house table: only such an event can be shown or entered.
bool HasHouse(const EventDataInfo& iRecord);
// "Event<house id>_<weather>": the event house's picture on the map of an island's weather.
std::string HouseSprite(int iHouseId, const std::string& iWeather);
// "EventIcon<related id>": the event's icon on the entry buttons.
std::string IconSprite(int iRelatedId);
// Loads the sprite folder that holds the sprite once: "Texture/<Folder>/..." names their folder,
// other names (the event houses' and icons') are in the folder "Event".
void EnsureSprite(const std::string& iSprite);
// Opens the event's welcome panel on PopUI.
void OpenWelcome(const EventDataInfo& iRecord);

}  // namespace EventViews

}  // namespace hx
