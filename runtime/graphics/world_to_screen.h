// Where a world point of a process appears on the screen, in pixels of the
// scene, with the process's viewport and camera (no shake).
#pragma once

class CEngine;
class CProcess;

void WorldToScreen(const CProcess& process, int screenWidth, int screenHeight, float x, float y, float z,
                   float& screenX, float& screenY);
// With the running engine's screen size.
void WorldToScreen(const CProcess& process, float x, float y, float z, float& screenX, float& screenY);
