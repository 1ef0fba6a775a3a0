/*
 * Keeps listeners per event name and calls them in the order they were registered. Tokens come
 * from one counter shared by all names.
 */
#include "game/frame/EventManager.h"

int EventManager::AddEventListener(const std::string& _name, Listener _action) {
    const int token = nextToken_++;
    eventDic[_name].emplace_back(token, std::move(_action));
    return token;
}

void EventManager::RemoveEventListener(const std::string& _name, int token) {
    auto it = eventDic.find(_name);
    if (it == eventDic.end()) return;
    auto& list = it->second;
    // The decrement sits in the test so that the unsigned index stops at 0 without wrapping.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].first == token) {
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
    }
}

void EventManager::EventTrigger(const std::string& _name, const std::any& _obj) {
    auto it = eventDic.find(_name);
    if (it == eventDic.end() || it->second.empty()) return;
    // Listeners may register or remove others while being called.
    const auto listeners = it->second;
    // A listener removed during this loop is still called from the copy; one added waits for the
    // next trigger.
    for (const auto& [token, listener] : listeners) listener(_obj);
}

// The token counter runs on, so a token from before the clear does not match a later registration.
void EventManager::Clear() { eventDic.clear(); }
