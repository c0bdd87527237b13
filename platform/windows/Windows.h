#pragma once

// Every Windows service the game calls.
#include <platform/windows/Debug.h>
#include <platform/windows/FileSearch.h>
#include <platform/windows/Folders.h>
#include <platform/windows/Handles.h>
#include <platform/windows/Library.h>
#include <platform/windows/MessageBox.h>
#include <platform/windows/Registry.h>
#include <platform/windows/Shell.h>
#include <platform/windows/Threads.h>
#include <platform/windows/Time.h>
#include <platform/windows/WinTypes.h>
#include <platform/windows/Window.h>
