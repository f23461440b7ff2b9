// Small owners for what a painter makes and selects, each given back on every way out of its scope:
// the paint itself, GDI objects, memory DCs and objects selected into a DC.
#pragma once
#include <utility>

#include "platform/win32.h"

// BeginPaint to EndPaint.
class paint_scope {
public:
    explicit paint_scope(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
    ~paint_scope() { EndPaint(hwnd_, &ps_); }
    paint_scope(const paint_scope&) = delete;
    paint_scope& operator=(const paint_scope&) = delete;

    HDC dc() const { return dc_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// A brush, bitmap, font or region, deleted when its owner goes; empty owners delete nothing.
template <class Handle>
class gdi_object {
public:
    gdi_object() = default;
    explicit gdi_object(Handle handle) : handle_(handle) {}
    ~gdi_object() { reset(); }
    gdi_object(gdi_object&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    gdi_object& operator=(gdi_object&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset() {
        if (handle_) DeleteObject(handle_);
        handle_ = nullptr;
    }

private:
    Handle handle_ = nullptr;
};

// A memory DC compatible with another DC, deleted when its owner goes.
class memory_dc {
public:
    explicit memory_dc(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~memory_dc() {
        if (dc_) DeleteDC(dc_);
    }
    memory_dc(const memory_dc&) = delete;
    memory_dc& operator=(const memory_dc&) = delete;

    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// An object selected into a DC for the length of a scope; the object it replaced is selected back.
class selected_object {
public:
    selected_object(HDC dc, HGDIOBJ object) : dc_(dc), replaced_(SelectObject(dc, object)) {}
    ~selected_object() {
        if (replaced_) SelectObject(dc_, replaced_);
    }
    selected_object(const selected_object&) = delete;
    selected_object& operator=(const selected_object&) = delete;

private:
    HDC dc_;
    HGDIOBJ replaced_;
};
