// Start-up registration of the template lists.
#include "app/TemplateRegistry.h"

#include <map>

#include "foundation/StringEx.h"

namespace {

// Joins names for an error text: "A", an empty name and "B" give "A, (no name), B". The
// placeholder keeps an unnamed entry visible in the message.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += name.empty() ? std::string("(no name)") : name;
    }
    return text;
}

}  // namespace

// Goes through the whole list before throwing. Entries the store accepted stay registered even
// when others are refused; nothing is rolled back.
void TemplateRegistry::Register(engine::Templates& store, std::string_view subsystem, const List& list) {
    std::vector<std::string> refused;
    for (const Entry& entry : list) {
        // The store logs why it refuses.
        if (!store.Register(entry.name, entry.builder)) refused.push_back(entry.name);
    }
    if (!refused.empty()) {
        throw TemplateRegistryError(
            "the " + std::string(subsystem) +
            " templates cannot all be registered (a name twice, or no name or builder): " + Joined(refused));
    }
}

// Each list has its own try, so a bad one does not keep the later ones from being registered. Only
// TemplateRegistryError is gathered; another exception leaves at once.
void TemplateRegistry::RegisterAll(engine::Templates& store, const std::vector<SubsystemList>& lists,
                                   std::string_view folder) {
    std::string faults;
    auto note = [&](const std::exception& error) {
        if (!faults.empty()) faults += "; ";
        faults += error.what();
    };
    for (const SubsystemList& each : lists) {
        try {
            Register(store, each.subsystem, each.list);
        } catch (const TemplateRegistryError& error) {
            note(error);
        }
    }
    // Runs even after refusals, on whatever the store has accepted by then.
    try {
        CheckObjectNames(store, folder);
    } catch (const TemplateRegistryError& error) {
        note(error);
    }
    if (!faults.empty()) throw TemplateRegistryError(faults);
}

void TemplateRegistry::CheckObjectNames(const engine::Templates& store, std::string_view folder) {
    const std::vector<std::string> duplicates = DuplicateObjectNames(store, folder);
    if (!duplicates.empty()) {
        throw TemplateRegistryError("templates under " + std::string(folder) +
                                    " share an object name: " + Joined(duplicates));
    }
}

std::vector<std::string> TemplateRegistry::DuplicateObjectNames(const engine::Templates& store,
                                                                std::string_view folder) {
    const std::string prefix = StringEx::AddSlash(folder);
    std::map<std::string, int> counts;
    for (const std::string& name : store.Names()) {
        // The name must be longer than the prefix, so at least one character remains after it.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // Only the part after the last slash counts: "Prefabs/Battle/Treasure" and
        // "Prefabs/Lobby/Treasure" both add to "Treasure", which reaches 2 and is reported. The
        // map's key order gives the sorted result.
        const size_t slash = name.find_last_of('/');
        ++counts[name.substr(slash + 1)];
    }
    std::vector<std::string> duplicates;
    for (const auto& [objectName, count] : counts) {
        if (count > 1) duplicates.push_back(objectName);
    }
    return duplicates;
}
