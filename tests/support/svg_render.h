#pragma once

// Reads the SVG pictures the program writes with independent readers from the distribution's
// packages: xmllint checks the XML, rsvg-convert (librsvg, as browsers' SVG) draws it. Both
// are always there (scripts/packages.txt); a run that fails throws ToolFailed
// (support/external_tool.h), which fails the test.

#include <gtest/gtest.h>

#include <string>

#include "support/external_tool.h"
#include "support/png_image.h"

// xmllint --noout accepts the file.
::testing::AssertionResult wellFormedXml(const std::string& path);
// What rsvg-convert draws of the file, at one pixel to the SVG's unit.
PngImage renderedSvg(const std::string& path);
