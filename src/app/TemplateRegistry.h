// TemplateRegistry: how each subsystem registers its list of templates at start-up. A name
// registered twice, and two templates under one folder with the same object name (the resource
// manager finds templates by object name), stop the start-up with an error naming them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Templates.h"

// Thrown at start-up; what() names every template at fault.
class TemplateRegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TemplateRegistry {
public:
    struct Entry {
        std::string name;  // "Prefabs/Battle/Treasure": folders, then the object name
        engine::Templates::Builder builder;
    };
    using List = std::vector<Entry>;

    // Registers every entry in order. The entries the store refuses (a name already registered,
    // an empty name or builder) are all collected first, then thrown as one error.
    static void Register(engine::Templates& store, std::string_view subsystem, const List& list);
    // The whole start-up step: every subsystem's list (subsystem name, list), then the object names
    // under the folder across all of them. Every fault found is in the one error thrown.
    struct SubsystemList {
        std::string subsystem;
        List list;
    };
    static void RegisterAll(engine::Templates& store, const std::vector<SubsystemList>& lists,
                            std::string_view folder = "Prefabs");
    // Throws when two templates under the folder share an object name.
    static void CheckObjectNames(const engine::Templates& store, std::string_view folder);
    // The object names under the folder that more than one template has, each once, sorted.
    static std::vector<std::string> DuplicateObjectNames(const engine::Templates& store,
                                                         std::string_view folder);
};
