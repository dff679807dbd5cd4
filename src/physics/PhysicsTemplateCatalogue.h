// The catalogue of physics templates by key, and the per-object copies handed out from it.
// Filled once by registerPhysicsTemplates while the level's assets load, emptied by
// deletePhysicsTemplates at the level's teardown. Main thread only.
//
// Ownership: the catalogue owns its templates (and through them the shapes). Every copy that
// lookupPhysicsTemplate hands out is owned here as well, not by the scene object that points to
// it, because copies of a scene object share their source's template. Copies live until
// deletePhysicsTemplates; their body records are dropped whenever the world is cleared.
#pragma once

#include "physics/PhysicsTemplate.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

extern std::map<std::string, std::unique_ptr<PhysicsTemplate>> physicsTemplates;

// Stores the template under the key, deleting one stored there before.
void registerPhysicsTemplate(const std::string& key, PhysicsTemplate* physicsTemplate);

// Registers the game's nine templates in the order of their table.
void registerPhysicsTemplates();

// A new copy of the stored template (shapes shared), or null for an unknown key.
// The catalogue keeps ownership; the caller only points to it.
PhysicsTemplate* lookupPhysicsTemplate(const std::string& key);

// How many copies have been handed out and are still kept: a mark for releaseTemplateCopiesFrom.
size_t templateCopyCount();

// Deletes the copies handed out after `mark`; nothing may point to them any more.
void releaseTemplateCopiesFrom(size_t mark);

// Deletes every template in key order, then every copy handed out.
void deletePhysicsTemplates();

// Called by the physics world after it deleted its bodies.
void forgetTemplateBodies();
