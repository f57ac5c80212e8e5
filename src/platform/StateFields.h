#pragma once
// Fields of a state object (a QObject with an enum Field listing its fields
// and a signal fieldChanged(Field)): a getter, and a setter that announces.
// VELMORINE_STATE_FIELD's setter announces only a changed value;
// VELMORINE_ALWAYS_FIELD's setter announces every assignment (for values not
// worth comparing).
// Each leaves the class in private access, with the member's declaration open
// for an initial value.

#define VELMORINE_STATE_FIELD(Type, name, Setter)                                                            \
public:                                                                                                      \
    const Type& name() const { return name##_; }                                                            \
    void Setter(Type value) {                                                                                \
        if (name##_ == value)                                                                                \
            return;                                                                                          \
        name##_ = std::move(value);                                                                          \
        emit fieldChanged(Field::name);                                                                      \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type name##_

#define VELMORINE_ALWAYS_FIELD(Type, name, Setter)                                                           \
public:                                                                                                      \
    const Type& name() const { return name##_; }                                                            \
    void Setter(Type value) {                                                                                \
        name##_ = std::move(value);                                                                          \
        emit fieldChanged(Field::name);                                                                      \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type name##_
