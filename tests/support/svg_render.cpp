/*
 * Runs xmllint and rsvg-convert on an SVG file, turning a rejected file into a test assertion and
 * a drawing into pixels.
 */
#include "support/svg_render.h"

#include <fstream>
#include <sstream>

::testing::AssertionResult wellFormedXml(const std::string& path) {
    try {
        runTool("xmllint --noout " + shellQuoted(path) + " 2>&1");
    } catch (const ToolFailed& failure) {
        return ::testing::AssertionFailure() << failure.what();
    }
    return ::testing::AssertionSuccess();
}

PngImage renderedSvg(const std::string& path) {
    // The picture is written beside the SVG and stays there: a.svg gives a.svg.png.
    const std::string png = path + ".png";
    runTool("rsvg-convert -o " + shellQuoted(png) + " " + shellQuoted(path));
    std::ifstream in(png, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::optional<PngImage> image = readPng(bytes.str());
    if (!image) throw ToolFailed("rsvg-convert wrote " + png + ", which is no PNG this reader takes");
    return *image;
}
