// AutoValue<T>: writes a value into a variable when the scope ends, on every way out.
#pragma once

template <class T>
class AutoValue {
public:
    AutoValue(T* target, T value) : target(target), value(value) {}
    virtual ~AutoValue()
    {
        if (target)
            *target = value;
    }
    AutoValue(const AutoValue&) = delete;
    AutoValue& operator=(const AutoValue&) = delete;

private:
    T* target;  // may be null: nothing is written
    T value;
};
