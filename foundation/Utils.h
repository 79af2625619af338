#pragma once

// Utils, the toolkit's program-wide helper operations, as free functions whose first parameter
// is the extended value. Each part has its own header; this one brings in all of them.

#include "foundation/UtilsAggregates.h"
#include "foundation/UtilsCollections.h"
#include "foundation/UtilsFormat.h"
#include "foundation/UtilsHash.h"
#include "foundation/UtilsIteration.h"
#include "foundation/UtilsListEdits.h"
#include "foundation/UtilsMath.h"
#include "foundation/UtilsQueries.h"
#include "foundation/UtilsRandom.h"
#include "foundation/UtilsScene.h"
#include "foundation/UtilsSort.h"
#include "foundation/UtilsTemplates.h"
#include "foundation/UtilsVector.h"
