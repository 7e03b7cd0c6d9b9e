// Every record of the armature data model.
#pragma once

#include "editor/Armature/CCAnimationData.h"
#include "editor/Armature/CCArmatureData.h"
#include "editor/Armature/CCArmatureDisplayData.h"
#include "editor/Armature/CCBaseData.h"
#include "editor/Armature/CCBoneData.h"
#include "editor/Armature/CCContourData.h"
#include "editor/Armature/CCContourVertex2.h"
#include "editor/Armature/CCDisplayData.h"
#include "editor/Armature/CCFrameData.h"
#include "editor/Armature/CCMovementBoneData.h"
#include "editor/Armature/CCMovementData.h"
#include "editor/Armature/CCParticleDisplayData.h"
#include "editor/Armature/CCSpriteDisplayData.h"
#include "editor/Armature/CCTextureData.h"
