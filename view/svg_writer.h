#pragma once

// A small writer of SVG: elements with their attributes, written one after another on the
// output the caller has created (the ByteWriter), so that a picture of many notes is never
// held whole. Texts taken from files are escaped for XML, with their control characters
// shown as "?"; bytes that are no UTF-8 are taken as characters of the PC character set, as
// ts10conv's messages take them.

#include <string>
#include <string_view>

// The text as XML character data or an attribute value.
std::string xmlText(std::string_view fileText);

// ' name="value"'; a number with at most two decimals.
std::string attribute(const char* name, std::string_view value);
std::string attribute(const char* name, double value);

void writeSvgText(std::string_view text);
// <name attributes/>, and <name attributes>content</name> with content already escaped.
void writeElement(const char* name, const std::string& attributes);
void writeElement(const char* name, const std::string& attributes, const std::string& content);
// <name attributes> and </name>.
void openElement(const char* name, const std::string& attributes);
void closeElement(const char* name);
