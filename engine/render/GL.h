#pragma once
// The one place the engine includes OpenGL ES 3.0. Only the render module and
// the hosts include this header; everything else talks to the renderer.
#include <GLES3/gl3.h>
