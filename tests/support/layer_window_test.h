// The layer suites' test window class and message pump: a fixture that makes windows of one class,
// routes their messages to the running test, and destroys what it made afterwards.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32.h"

class LayerWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the test class; the title is also what a recording suite may name it by.
    HWND make(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, const char* title = "");
    // Serves every message waiting, paint included.
    static void pump();
    // The class's window procedure for the running test; the default window procedure unless a suite records.
    virtual LRESULT window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

private:
    static LRESULT CALLBACK class_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    std::vector<HWND> created_;
};
