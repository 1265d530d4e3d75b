// Velmora::PoolingSystem::PoolParam: the create parameter a pool hands its create function (a row
// id such as a monster, trap, skill or effect id), or none.
#pragma once

#include <optional>
#include <string>

namespace Velmora::PoolingSystem {

using PoolParam = std::optional<std::string>;

}  // namespace Velmora::PoolingSystem
