// CampaignCheck: the campaign's numbering (chapter, stage and wave numbers without gaps, ids built
// from their numbers) and a difficulty that grows along stages, difficulties and chapters.
#pragma once

#include "data/check/CheckContext.h"

namespace Tables::Check {

class CampaignCheck {
public:
    static void Run(CheckContext& context);
};

}  // namespace Tables::Check
