// OpenGL's headers from where each platform keeps them, as the toolkit's GL samples include them.
#pragma once

#include <wx/glcanvas.h> // first: on Windows it brings the system headers GL's own rely on

#ifdef __WXMAC__
#include <OpenGL/gl.h>
#include <OpenGL/glu.h>
#else
#include <GL/gl.h>
#include <GL/glu.h>
#endif
