// Reading skeleton files: checks every field, skips what cannot be used with a warning, and refuses
// only a file whose bones or slots cannot be built.
#include "engine/render/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/io/JsonAssetCache.h"
#include "engine/io/LenientJsonReader.h"

namespace engine {

// Turns a JSON skeleton description into data that poses and animations read by index. Load goes
// through a cache, which calls FromJson to run a SkeletonDataReader over a new SkeletonData. The
// reader resolves names to indices as it goes, so each section must come after those it refers to:
// bones, then slots, then skins and animations. Broken bones or slots refuse the file, while
// faults elsewhere give a warning and a skipped or default value. Lookups by name are linear
// searches that return -1 or null when nothing matches.
const AttachmentData* SkinData::Find(int slot, std::string_view name) const {
    auto it = attachments.find(std::make_pair(slot, std::string(name)));
    return it == attachments.end() ? nullptr : &it->second;
}

// Reshapes a fraction t: 0.25 stays 0.25 when linear, is 0 when stepped whatever t is, and goes
// through the chosen ease otherwise.
float KeyCurve::Apply(float t) const {
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return 0.0f;
        case Kind::Eased:
            return Eases::Evaluate(ease, t);
    }
    return t;
}

// Fills a SkeletonData in place through a reference, so the data must outlive the reader. One
// reader serves one file, since the event defaults and the growing lists carry over between the
// steps.
class SkeletonDataReader : LenientJsonReader {
public:
    SkeletonDataReader(SkeletonData& data, std::vector<std::string>* warnings)
        : LenientJsonReader(warnings), data_(data) {}

    bool Read(const Json& json, std::string* error) {
        if (!json.is_object()) return Fail(error, "the file is not a JSON object");
        // The palette comes before anything with a colour, and the event defaults before the
        // animations that copy them. Only bones and slots can stop the read; on false the data is
        // left partly filled and FromJson drops it.
        ReadSize(json);
        ReadPalette(json);
        ReadEventDefaults(json);
        if (!ReadBones(json, error)) return false;
        if (!ReadSlots(json, error)) return false;
        ReadSkins(json);
        ReadAnimations(json);
        return true;
    }

private:
    // Colours may also name an entry of the file's own palette.
    Color ColorOf(const Json& object, const char* key, Color fallback, const std::string& where) {
        return LenientJsonReader::ColorOf(object, key, fallback, where, &data_.palette_);
    }

    void ReadSize(const Json& json) {
        auto it = json.find("size");
        // Without a "size" the value the data was built with stays, with no warning; the same
        // holds after a malformed one, which does warn.
        if (it == json.end()) return;
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            const float w = (*it)[0].get<float>();
            const float h = (*it)[1].get<float>();
            // Both sides must be finite and above 0, so [2, 0] is refused as a whole and its width
            // is not kept.
            if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
                data_.size_ = {w, h};
                return;
            }
        }
        Warn("\"size\" must be [width, height] above 0");
    }

    void ReadPalette(const Json& json) {
        auto it = json.find("colors");
        if (it == json.end()) return;
        if (!it->is_object()) {
            Warn("\"colors\" must be an object of colour codes");
            return;
        }
        for (auto& [name, value] : it->items()) {
            // The palette is not passed here, so an entry is read as a colour code and not as the
            // name of another entry.
            std::optional<Color> color = AsColor(value);
            if (!color) {
                Warn("colour \"" + name + "\" is not a colour code");
                continue;
            }
            data_.palette_[name] = *color;
        }
    }

    void ReadEventDefaults(const Json& json) {
        auto it = json.find("events");
        if (it == json.end()) return;
        if (!it->is_object()) {
            Warn("\"events\" must be an object of event defaults");
            return;
        }
        for (auto& [name, value] : it->items()) {
            SkeletonEventData event;
            event.name = name;
            // A value that is not an object still registers the event, with its name and the
            // struct's own defaults.
            if (value.is_object()) {
                const std::string where = "event " + name;
                event.intValue = Integer(value, "int", 0, where);
                event.floatValue = Number(value, "float", 0, where);
                event.stringValue = Text(value, "string", where);
            }
            eventDefaults_[name] = event;
        }
    }

    // Works in two stages: first it reads and checks every bone with its parent still a name, then
    // it moves them into the data with parents first, so that parent indices can be filled in.
    bool ReadBones(const Json& json, std::string* error) {
        auto it = json.find("bones");
        if (it == json.end() || !it->is_array() || it->empty())
            return Fail(error, "\"bones\" must be a non-empty array");
        // Holds a bone until its parent has an index, since the file may list the child first.
        struct Pending {
            BoneData bone;
            std::string parent;
        };
        std::vector<Pending> pending;
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& item = (*it)[i];
            const std::string where = "bone " + std::to_string(i);
            if (!item.is_object()) return Fail(error, where + " is not an object");
            Pending p;
            p.bone.name = Text(item, "name", where);
            if (p.bone.name.empty()) return Fail(error, where + " has no name");
            // Names must be unique because parents, slots and timelines all refer to bones by
            // name.
            for (const Pending& other : pending)
                if (other.bone.name == p.bone.name)
                    return Fail(error, "bone \"" + p.bone.name + "\" appears twice");
            const std::string named = "bone " + p.bone.name;
            p.parent = Text(item, "parent", named);
            p.bone.x = Number(item, "x", 0, named);
            p.bone.y = Number(item, "y", 0, named);
            p.bone.rotation = Number(item, "rotation", 0, named);
            p.bone.scaleX = Number(item, "scaleX", 1, named);
            p.bone.scaleY = Number(item, "scaleY", 1, named);
            p.bone.length = Number(item, "length", 0, named);
            p.bone.color = ColorOf(item, "color", Color::White(), named);
            pending.push_back(std::move(p));
        }
        // Parents before children, whatever order the file lists them in.
        std::vector<bool> placed(pending.size(), false);
        // Maps the name of each placed bone to its final index, which can differ from its place in
        // the file.
        std::unordered_map<std::string, int> index;
        // Each round places the bones whose parent is already placed. For hand, arm, body listed
        // in that order, with body as the root, round 0 places body, round 1 arm and round 2 hand.
        // A useful round places at least one bone, so as many rounds as bones are enough.
        for (size_t round = 0; round < pending.size(); ++round) {
            bool progress = false;
            for (size_t i = 0; i < pending.size(); ++i) {
                if (placed[i]) continue;
                const Pending& p = pending[i];
                int parent = -1;
                // A bone without a parent name keeps -1 and is a root; a file may have several.
                if (!p.parent.empty()) {
                    auto found = index.find(p.parent);
                    if (found == index.end()) continue;
                    parent = found->second;
                }
                BoneData bone = p.bone;
                bone.parent = parent;
                // Taken before the push, the list's size is exactly the index the bone is about to
                // get.
                index[bone.name] = static_cast<int>(data_.bones_.size());
                data_.bones_.push_back(std::move(bone));
                placed[i] = true;
                progress = true;
            }
            // A round that places nothing means that no later one can, because the index has not
            // changed.
            if (!progress) break;
        }
        for (size_t i = 0; i < pending.size(); ++i) {
            if (placed[i]) continue;
            const bool known = std::any_of(pending.begin(), pending.end(), [&](const Pending& p) {
                return p.bone.name == pending[i].parent;
            });
            return Fail(error,
                        "bone \"" + pending[i].bone.name + "\": " +
                            (known ? "its parents form a loop" : "no bone \"" + pending[i].parent + "\""));
        }
        return true;
    }

    bool ReadSlots(const Json& json, std::string* error) {
        auto it = json.find("slots");
        // A skeleton without slots is valid: it has bones to pose and nothing to show.
        if (it == json.end()) return true;
        if (!it->is_array()) return Fail(error, "\"slots\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& item = (*it)[i];
            const std::string where = "slot " + std::to_string(i);
            if (!item.is_object()) return Fail(error, where + " is not an object");
            SlotData slot;
            slot.name = Text(item, "name", where);
            if (slot.name.empty()) return Fail(error, where + " has no name");
            // The search sees only the slots stored so far, which is what makes it a check for
            // duplicates. File order is kept, and a slot's position becomes the index that skins
            // and timelines use.
            if (data_.FindSlot(slot.name) >= 0)
                return Fail(error, "slot \"" + slot.name + "\" appears twice");
            const std::string named = "slot " + slot.name;
            const std::string bone = Text(item, "bone", named);
            slot.bone = data_.FindBone(bone);
            // A slot that names no bone ends here too, since ReadBones refuses bones with an empty
            // name.
            if (slot.bone < 0) return Fail(error, named + ": no bone \"" + bone + "\"");
            // Kept as a name and not checked, because the skins are read later and each may supply
            // its own attachment for it. Skeleton looks it up when it sets the slot.
            slot.attachment = Text(item, "attachment", named);
            slot.color = ColorOf(item, "color", Color::White(), named);
            data_.slots_.push_back(std::move(slot));
        }
        return true;
    }

    // Gives back an attachment whatever the item holds, so the name exists in the skin even when
    // its description is unusable.
    AttachmentData ReadAttachment(const std::string& name, const Json& item, const std::string& where) {
        AttachmentData a;
        a.name = name;
        const std::string shape = item.is_object() ? Text(item, "shape", where) : std::string();
        if (shape.empty() || shape == "box") {
            a.shape = AttachmentShape::Box;
        } else if (shape == "ellipse") {
            a.shape = AttachmentShape::Ellipse;
        } else if (shape == "circle") {
            a.shape = AttachmentShape::Circle;
        } else if (shape == "capsule") {
            a.shape = AttachmentShape::Capsule;
        } else if (shape == "triangle") {
            a.shape = AttachmentShape::Triangle;
        } else {
            Warn(where + ": unknown shape \"" + shape + "\", drawn as a box");
        }
        if (!item.is_object()) {
            Warn(where + " is not an object");
            return a;
        }
        a.x = Number(item, "x", 0, where);
        a.y = Number(item, "y", 0, where);
        a.rotation = Number(item, "rotation", 0, where);
        // Negative sizes become 0, so a width of -0.5 is stored as 0.
        a.width = std::max(0.0f, Number(item, "width", 0.2f, where));
        // A circle without a height takes its width, so width 0.4 gives 0.4 by 0.4, where another
        // shape would be 0.4 by 0.2. This needs the shape and the width to be read first. A height
        // in the file still wins, even for a circle.
        a.height = std::max(
            0.0f, Number(item, "height", a.shape == AttachmentShape::Circle ? a.width : 0.2f, where));
        a.color = ColorOf(item, "color", Color::White(), where);
        return a;
    }

    void ReadSkins(const Json& json) {
        // Added first, so a default skin exists even if the file has no skins. A "default" skin in
        // the file is found by the name search below and fills this one instead of adding a
        // second.
        data_.skins_.push_back(SkinData{"default", {}});
        auto it = json.find("skins");
        if (it == json.end()) return;
        if (!it->is_object()) {
            Warn("\"skins\" must be an object of skins");
            return;
        }
        for (auto& [skinName, slots] : it->items()) {
            SkinData* skin = nullptr;
            for (SkinData& existing : data_.skins_)
                if (existing.name == skinName) skin = &existing;
            if (!skin) {
                data_.skins_.push_back(SkinData{skinName, {}});
                // The pointer is looked up anew for each skin because adding one may move the
                // whole list in memory.
                skin = &data_.skins_.back();
            }
            // The skin has been added by now, so SetSkin accepts its name and every lookup in it
            // falls back to the default skin.
            if (!slots.is_object()) {
                Warn("skin " + skinName + " is not an object of slots");
                continue;
            }
            for (auto& [slotName, attachments] : slots.items()) {
                const int slot = data_.FindSlot(slotName);
                const std::string where = "skin " + skinName + ", slot " + slotName;
                if (slot < 0) {
                    Warn(where + ": no such slot");
                    continue;
                }
                if (!attachments.is_object()) {
                    Warn(where + " is not an object of attachments");
                    continue;
                }
                for (auto& [attachmentName, item] : attachments.items()) {
                    // The key joins slot and name, so two slots can each have an attachment of the
                    // same name.
                    skin->attachments[{slot, attachmentName}] =
                        ReadAttachment(attachmentName, item, where + ", attachment " + attachmentName);
                }
            }
        }
    }

    // A missing, "linear" or unknown curve gives a default KeyCurve; only the unknown one warns.
    // Any name that Eases can parse is accepted.
    KeyCurve Curve(const Json& key, const std::string& where) {
        KeyCurve curve;
        const std::string text = Text(key, "curve", where);
        if (text.empty() || text == "linear") return curve;
        if (text == "stepped") {
            curve.kind = KeyCurve::Kind::Stepped;
            return curve;
        }
        if (auto ease = Eases::TryParse(text)) {
            curve.kind = KeyCurve::Kind::Eased;
            curve.ease = *ease;
            return curve;
        }
        Warn(where + ": unknown curve \"" + text + "\", linear used");
        return curve;
    }

    // Reads a list of keys of any kind; `read` fills one key from its object and returns false to skip it.
    template <class Key, class ReadKey>
    std::vector<Key> Keys(const Json& list, const std::string& where, float& lastTime, ReadKey read) {
        // The result is sorted by time, and a bad key costs only itself. lastTime is shared by all
        // timelines of an animation and only ever grows, so it ends as the latest key time among
        // them.
        std::vector<Key> keys;
        if (!list.is_array()) {
            Warn(where + " must be an array of keys");
            return keys;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& item = list[i];
            const std::string at = where + " key " + std::to_string(i);
            if (!item.is_object() || !item.contains("time") || !item["time"].is_number()) {
                Warn(at + " needs a numeric \"time\"");
                continue;
            }
            Key key;
            key.time = item["time"].get<float>();
            // NaN and infinity are caught here as well as negative times, since either would upset
            // the sort or the duration.
            if (!std::isfinite(key.time) || key.time < 0) {
                Warn(at + ": time below 0 counts as 0");
                key.time = 0;
            }
            // A key refused here is dropped before lastTime is raised, so an event without a name
            // cannot lengthen the animation.
            if (!read(item, key, at)) continue;
            lastTime = std::max(lastTime, key.time);
            keys.push_back(std::move(key));
        }
        // Stable, so keys at the same time stay in file order: times 0.5, 0.2, 0.5 become 0.2,
        // then the first 0.5, then the second.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        return keys;
    }

    void ReadAnimations(const Json& json) {
        auto it = json.find("animations");
        if (it == json.end()) return;
        if (!it->is_object()) {
            Warn("\"animations\" must be an object of animations");
            return;
        }
        for (auto& [name, item] : it->items()) {
            const std::string where = "animation " + name;
            if (!item.is_object()) {
                Warn(where + " is not an object");
                continue;
            }
            AnimationData animation;
            animation.name = name;
            float lastTime = 0;
            // All three lists are read before the duration because each may raise lastTime, its
            // default.
            ReadBoneTimelines(item, animation, where, lastTime);
            ReadSlotTimelines(item, animation, where, lastTime);
            ReadEvents(item, animation, where, lastTime);
            // With the latest key at 1.2 and no "duration", the animation lasts 1.2 seconds. A
            // stated duration may be longer or shorter than that.
            animation.duration = Number(item, "duration", lastTime, where);
            if (animation.duration < 0) {
                Warn(where + ": duration below 0 counts as 0");
                animation.duration = 0;
            }
            // Matters only when a shorter duration is stated: with duration 1, an event at 1.2
            // moves to 1. The order by time survives, since every moved event lands on the largest
            // time allowed. Bone and slot keys past the end are left as they are.
            for (EventKey& event : animation.events) {
                if (event.time > animation.duration) {
                    Warn(where + ": event " + event.data.name + " after the end is moved to the end");
                    event.time = animation.duration;
                }
            }
            if (data_.FindAnimation(name)) {
                Warn(where + " appears twice; the first is kept");
                continue;
            }
            data_.animations_.push_back(std::move(animation));
        }
    }

    void ReadBoneTimelines(const Json& item, AnimationData& animation, const std::string& where,
                           float& lastTime) {
        auto bones = item.find("bones");
        if (bones == item.end()) return;
        if (!bones->is_object()) {
            Warn(where + ": \"bones\" must be an object");
            return;
        }
        for (auto& [boneName, timelines] : bones->items()) {
            BoneTimeline timeline;
            // The name becomes an index here. An unknown bone is skipped before its keys are read,
            // so their times do not count towards the duration.
            timeline.bone = data_.FindBone(boneName);
            const std::string at = where + ", bone " + boneName;
            if (timeline.bone < 0) {
                Warn(at + ": no such bone");
                continue;
            }
            if (!timelines.is_object()) {
                Warn(at + " is not an object");
                continue;
            }
            // Shared by translate and scale, which differ only in the value a missing axis takes:
            // 0 for an offset, 1 for a factor. A scale key with only x = 2 therefore reads as (2,
            // 1).
            auto vector = [&](const Json& key, VectorKey& out, const std::string& w, float fallback) {
                out.x = Number(key, "x", fallback, w);
                out.y = Number(key, "y", fallback, w);
                out.curve = Curve(key, w);
                return true;
            };
            if (auto t = timelines.find("translate"); t != timelines.end()) {
                timeline.translate = Keys<VectorKey>(
                    *t, at + " translate", lastTime,
                    [&](const Json& k, VectorKey& o, const std::string& w) { return vector(k, o, w, 0.0f); });
            }
            if (auto t = timelines.find("scale"); t != timelines.end()) {
                timeline.scale = Keys<VectorKey>(
                    *t, at + " scale", lastTime,
                    [&](const Json& k, VectorKey& o, const std::string& w) { return vector(k, o, w, 1.0f); });
            }
            if (auto t = timelines.find("rotate"); t != timelines.end()) {
                timeline.rotate = Keys<AngleKey>(*t, at + " rotate", lastTime,
                                                 [&](const Json& k, AngleKey& o, const std::string& w) {
                                                     o.angle = Number(k, "angle", 0, w);
                                                     o.curve = Curve(k, w);
                                                     return true;
                                                 });
            }
            // Added even when it has no keys, so a timeline's lists may all be empty.
            animation.bones.push_back(std::move(timeline));
        }
    }

    void ReadSlotTimelines(const Json& item, AnimationData& animation, const std::string& where,
                           float& lastTime) {
        auto slots = item.find("slots");
        if (slots == item.end()) return;
        if (!slots->is_object()) {
            Warn(where + ": \"slots\" must be an object");
            return;
        }
        for (auto& [slotName, timelines] : slots->items()) {
            SlotTimeline timeline;
            timeline.slot = data_.FindSlot(slotName);
            const std::string at = where + ", slot " + slotName;
            if (timeline.slot < 0) {
                Warn(at + ": no such slot");
                continue;
            }
            if (!timelines.is_object()) {
                Warn(at + " is not an object");
                continue;
            }
            if (auto t = timelines.find("attachment"); t != timelines.end()) {
                // Attachment keys carry a name and no curve. A key with an empty name is kept,
                // unlike an event without one.
                timeline.attachment =
                    Keys<AttachmentKey>(*t, at + " attachment", lastTime,
                                        [&](const Json& k, AttachmentKey& o, const std::string& w) {
                                            o.name = Text(k, "name", w);
                                            return true;
                                        });
            }
            animation.slots.push_back(std::move(timeline));
        }
    }

    void ReadEvents(const Json& item, AnimationData& animation, const std::string& where, float& lastTime) {
        auto events = item.find("events");
        if (events == item.end()) return;
        animation.events = Keys<EventKey>(
            *events, where + " events", lastTime, [&](const Json& k, EventKey& o, const std::string& w) {
                const std::string name = Text(k, "name", w);
                if (name.empty()) {
                    Warn(w + " has no name");
                    return false;
                }
                // The event starts as a copy of its defaults, and the key then overrides single
                // fields. With defaults int 5 and float 0.5, a key with only float 2 gives 5 and
                // 2. An event without defaults starts from zeros and an empty string.
                auto preset = eventDefaults_.find(name);
                o.data = preset != eventDefaults_.end() ? preset->second : SkeletonEventData{name, 0, 0, {}};
                o.data.intValue = Integer(k, "int", o.data.intValue, w);
                o.data.floatValue = Number(k, "float", o.data.floatValue, w);
                // Text takes no fallback, so the check keeps the default string when the key has
                // none. An explicit empty string still replaces it.
                if (k.contains("string")) o.data.stringValue = Text(k, "string", w);
                return true;
            });
    }

    SkeletonData& data_;
    // Needed only while reading: each event key takes its own copy, so the finished data does not
    // refer back here.
    std::unordered_map<std::string, SkeletonEventData> eventDefaults_;
};

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& json, std::string name,
                                                           std::string* error,
                                                           std::vector<std::string>* warnings) {
    // Writable only while the reader fills it; callers receive it as const, so skeletons can share
    // it and keep pointers into its lists.
    auto data = std::make_shared<SkeletonData>();
    data->name_ = std::move(name);
    SkeletonDataReader reader(*data, warnings);
    if (!reader.Read(json, error)) return nullptr;
    return data;
}

namespace {
JsonAssetCache<SkeletonData>& Cache() {
    // Built on first use and shared by Load and ClearCache.
    static JsonAssetCache<SkeletonData> cache;
    return cache;
}
}  // namespace

SkeletonDataPtr SkeletonData::Load(std::string_view name) {
    const std::string asset(name);
    // For "hero" the path is "Skeletons/hero", while the data itself is named just "hero".
    return Cache().Load("Skeletons/" + asset, "skeleton \"" + asset + "\"",
                        [&](const Json& json, std::string* error, std::vector<std::string>* warnings) {
                            return FromJson(json, asset, error, warnings);
                        });
}

// Data already handed out lives on through its shared pointers, so existing skeletons keep
// working.
void SkeletonData::ClearCache() {
    Cache().Clear();
}

// The index is what parents, slots and bone timelines store. Callers must test for -1 before using
// it.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the data's own list, so it is valid only as long as the data is; Skeleton
// holds the data for that reason.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const SkinData& skin : skins_)
        if (skin.name == name) return &skin;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const AnimationData& animation : animations_)
        if (animation.name == name) return &animation;
    return nullptr;
}

}  // namespace engine
