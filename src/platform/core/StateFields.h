#pragma once
// Fields of an observable object: a getter, and a setter that announces.
// A state object (a QObject with an enum Field listing its fields and a
// signal fieldChanged(Field)) announces after the assignment:
// VELMORINE_STATE_FIELD's setter only a changed value, VELMORINE_ALWAYS_FIELD's
// every assignment (for values not worth comparing).
// A published object (a QObject with signals willChange() and changed())
// announces around it: VELMORINE_PUBLISHED_FIELD's setter sends willChange()
// before and changed() after every assignment, changed or not.
// Each leaves the class in private access, with the member's declaration open
// for an initial value.

// The one body of them all: `guard` may return before anything is announced,
// `before` and `after` announce around the assignment.
#define VELMORINE_FIELD_WITH(Type, name, Setter, guard, before, after)                                       \
public:                                                                                                      \
    const Type& name() const { return name##_; }                                                            \
    void Setter(Type value) {                                                                                \
        guard;                                                                                               \
        before;                                                                                              \
        name##_ = std::move(value);                                                                          \
        after;                                                                                               \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type name##_

#define VELMORINE_STATE_FIELD(Type, name, Setter)                                                            \
    VELMORINE_FIELD_WITH(Type, name, Setter, if (name##_ == value) return, , emit fieldChanged(Field::name))

#define VELMORINE_ALWAYS_FIELD(Type, name, Setter)                                                           \
    VELMORINE_FIELD_WITH(Type, name, Setter, , , emit fieldChanged(Field::name))

#define VELMORINE_PUBLISHED_FIELD(Type, name, Setter)                                                        \
    VELMORINE_FIELD_WITH(Type, name, Setter, , emit willChange(), emit changed())
