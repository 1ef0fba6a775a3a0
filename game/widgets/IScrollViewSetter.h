#pragma once

// What a scroll view needs of the list it runs, whatever the record type.
class IScrollViewSetter {
public:
    virtual ~IScrollViewSetter() = default;
    // Takes the list off its scroll view: stops listening, destroys its item objects and
    // puts the content back where the list started.
    virtual void Release() = 0;
};
