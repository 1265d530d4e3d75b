// Buff::BuffBase: a timed or lasting modifier, a component on the object of the unit it affects.
// The buff kinds derive from it and register how they are made, one creator per Buff::Kind.
#pragma once

#include <functional>

#include "battle/world/Buff/Data.h"
#include "battle/world/Buff/Kind.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Unit;

namespace Buff {

class BuffBase : public engine::Component {
public:
    using RemovedCallback = engine::Delegate<void(BuffBase*)>;
    // Adds the kind's component to the object and returns it.
    using Creator = std::function<BuffBase*(engine::Object&)>;

    Kind kind = Kind::Slow;
    Data data;
    engine::Event<BuffBase*> onRemoved;  // each runs once, with this buff, when it is removed
    bool isActivated = false;

    BuffBase() = default;
    // A copy is a buff of its own: it keeps the record but none of the original's callbacks.
    BuffBase(const BuffBase& other);

    // Stores the record, takes its kind and adds the callback to onRemoved.
    virtual void Init(const Data& newData, RemovedCallback removed);
    virtual void Activate() { isActivated = true; }
    virtual void DeActivate() { isActivated = false; }
    // One frame's step: a Timeout buff spends its duration on scaled game time and removes itself
    // when it reaches 0.
    virtual void Process();
    // Renewal with a newer record of the same kind; the base replaces the stored record.
    virtual void UpdateData(const Data& newData) { data = newData; }

    // DeActivate, then every removal callback once, then the component is destroyed. Only the
    // first call acts, so a buff never takes back its effect or reports its removal twice.
    void Remove();
    bool IsRemoved() const { return removed_; }

    // Destroyed by other means: its callbacks are dropped unheard.
    void OnDestroy() override;

    // Adds the kind's buff component to the unit's object. Null, with an error line, for a missing
    // unit, a value outside Buff::Kind or a kind whose class is not registered.
    static BuffBase* AddFactory(Unit* unit, Kind kind);

    // The registration list of the buff kinds. A second creator for a kind, a value outside
    // Buff::Kind or an empty creator is refused with an error line (false).
    static bool RegisterFactory(Kind kind, Creator creator);
    template <class T>
    static bool RegisterKind(Kind kind) {
        return RegisterFactory(kind,
                               [](engine::Object& object) -> BuffBase* { return object.AddComponent<T>(); });
    }
    static void UnregisterFactory(Kind kind);
    // The kind's creator, empty when it has none.
    static Creator GetFactory(Kind kind);

private:
    bool removed_ = false;
};

}  // namespace Buff
