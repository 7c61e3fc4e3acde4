// Numbers of the program's own resources; read by the C++ code and by the resource script.
#pragma once

// Button pictures: the normal picture and its disabled twin.
#define IDI_ADD_FILE 101
#define IDI_ADD_FILE_DISABLED 102
#define IDI_ADD_FOLDER 103
#define IDI_ADD_FOLDER_DISABLED 104
#define IDI_ADD_DVD 105
#define IDI_ADD_DVD_DISABLED 106
#define IDI_MOVE_UP 107
#define IDI_MOVE_UP_DISABLED 108
#define IDI_MOVE_DOWN 109
#define IDI_MOVE_DOWN_DISABLED 110
#define IDI_REMOVE_FILE 111
#define IDI_REMOVE_FILE_DISABLED 112
#define IDI_CLEAR_LIST 113
#define IDI_CLEAR_LIST_DISABLED 114
#define IDI_PREVIEW 115
#define IDI_PREVIEW_DISABLED 116
