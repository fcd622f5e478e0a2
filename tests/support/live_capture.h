// Reading back what a window shows now, every time it is asked.
//
// A wxClientDC blit of the GL canvas returns the same picture on every call after the first
// one for the same window (the toolkit's cairo surface of the window keeps its first snapshot),
// so tests that compare pictures before and after a change read the window through GDK instead.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include <gtest/gtest.h>

inline wxImage CaptureLiveWindow(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    wxImage image(size.x, size.y);
#ifdef __WXGTK3__
    GdkWindow* native = gtk_widget_get_window(window->GetHandle());
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(native, 0, 0, size.x, size.y);
    if (pixbuf == nullptr)
    {
        ADD_FAILURE() << "the window could not be read back";
        return image;
    }
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
        {
            const guchar* pixel = pixels + y * stride + x * channels;
            image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
        }
    g_object_unref(pixbuf);
#else
    ADD_FAILURE() << "no live read-back on this toolkit port";
#endif
    return image;
}
