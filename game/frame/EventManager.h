#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/frame/BaseManager.h"

// Delivers named events, each with one argument, to the listeners registered under the name.
class EventManager : public BaseManager<EventManager> {
public:
    using Listener = std::function<void(const std::any&)>;

    // Returns a token that identifies this registration for removal.
    int AddEventListener(const std::string& _name, Listener _action);
    // Removes the most recent registration of the listener with that token.
    void RemoveEventListener(const std::string& _name, int token);
    void EventTrigger(const std::string& _name, const std::any& _obj = {});
    void Clear();

    std::map<std::string, std::vector<std::pair<int, Listener>>> eventDic;

private:
    int nextToken_ = 1;
};
