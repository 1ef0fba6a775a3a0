#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

// The one table of a behaviour's operations that may be called by name: parameterless ones
// and those taking one text (host messages). Invoke, SendMessage and wired controls use it.
class MethodTable {
public:
    // Who may call an operation by name: the game itself, or also the host's messages.
    // The host is outside input, so it reaches only the operations marked for it.
    enum class Caller { Game, Host };

    struct Method {
        std::string name;
        std::function<void(Behaviour&)> call;
        std::function<void(Behaviour&, const std::string&)> callText;
        bool host = false;
    };

    template <class T>
    struct Entry {
        Method method;
        template <class R>
        Entry(std::string name, R (T::*fn)(), Caller caller = Caller::Game) {
            method.name = std::move(name);
            method.call = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
            method.host = caller == Caller::Host;
        }
        template <class R>
        Entry(std::string name, R (T::*fn)(const std::string&), Caller caller = Caller::Game) {
            method.name = std::move(name);
            method.callText = [fn](Behaviour& b, const std::string& s) { (static_cast<T&>(b).*fn)(s); };
            method.host = caller == Caller::Host;
        }
        template <class R>
        Entry(std::string name, R (T::*fn)(std::string), Caller caller = Caller::Game) {
            method.name = std::move(name);
            method.callText = [fn](Behaviour& b, const std::string& s) { (static_cast<T&>(b).*fn)(s); };
            method.host = caller == Caller::Host;
        }
    };

    MethodTable() = default;
    template <class T>
    static MethodTable Of(std::initializer_list<Entry<T>> entries, const MethodTable* base = nullptr) {
        MethodTable t;
        if (base) t.methods_ = base->methods_;
        for (const auto& e : entries) t.methods_.push_back(e.method);
        return t;
    }

    const Method* Find(std::string_view name) const {
        for (const auto& m : methods_)
            if (m.name == name) return &m;
        return nullptr;
    }
    const std::vector<Method>& All() const { return methods_; }

private:
    std::vector<Method> methods_;
};

}  // namespace engine
