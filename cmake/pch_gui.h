// Precompiled for windows, programs and tests.
#pragma once
#include "pch_core.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
