// The eight animations the level layout hangs on doors, fans, the air station and its tori.
// Each call makes a new Animation for the caller to hand to SceneObject::addAnimation, which owns it.
// Rates are per second; limits are in the step's own amount (units, degrees or counter points).
#pragma once

class Animation;

Animation* makeDoorAnimation();          // rises 4 units in 3 s once used, stays open
Animation* makeFanDrainAnimation();      // drains 10 air in 1 s per contact
Animation* makeFanSpinAnimation();       // 10 degrees per second about z, always
Animation* makeStationSpinAnimation();   // 2 degrees per second about z, always
Animation* makeAirRefillAnimation();     // up to 30 air in 3 s per use
Animation* makeEnergyRefillAnimation();  // up to 40 energy in 2 s per use
Animation* makeTorusSpinAnimation();     // 20 degrees in 3 s backwards about y, always
Animation* makeTorusBoostAnimation();    // an extra 250 degrees in 3 s per use
