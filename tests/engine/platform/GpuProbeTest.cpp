/*
 * Checks how GpuProbe::Decide turns facts about a machine into an answer (draw in software, use
 * the hardware or ask the driver) and a reason for the log. Each case starts from one common
 * desktop, alters it through a small function and compares the verdict with the answer and wording
 * it expects. The facts are plain values filled in here, so the cases set no environment variables
 * and open no display.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/GpuProbe.h"

namespace platformtest {
namespace {

using engine::GpuProbe;
using Answer = GpuProbe::Answer;

// A Linux desktop with a GPU on its own X server: the one case only the driver can tell.
GpuProbe::Facts LocalGpuDesktop() {
    // The unchanged desktop must lead to AskDriver, as the first case checks; a different answer
    // elsewhere then comes from that case's change alone.
    GpuProbe::Facts f;
    f.videoDriver = "x11";
    f.renderNode = true;
    f.display = ":0";
    f.x11DirectRendering = true;
    return f;
}

struct DecideCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(GpuProbe::Facts&);
    Answer answer;
    const char* why;  // part of the reason the log gives
};

// Two rows need care when changed: "localhost:10.0" counts as remote although it names this
// machine, since SSH forwards displays that way, and LIBGL_ALWAYS_SOFTWARE set to "0" counts as
// off, not as merely present.
const DecideCase kDecideCases[] = {
    {"local_gpu_desktop_asks_the_driver", [](GpuProbe::Facts&) {}, Answer::AskDriver, "driver"},
    {"wayland_with_a_render_node_asks", [](GpuProbe::Facts& f) { f.videoDriver = "wayland"; }, Answer::AskDriver,
     "driver"},
    {"unix_socket_display_is_local", [](GpuProbe::Facts& f) { f.display = "unix:0.0"; }, Answer::AskDriver, "driver"},
    {"no_render_node", [](GpuProbe::Facts& f) { f.renderNode = false; }, Answer::Software, "render node"},
    {"wayland_without_render_node",
     [](GpuProbe::Facts& f) {
         // Two facts change here, to show that a missing render node means software under Wayland
         // as it does under X11.
         f.videoDriver = "wayland";
         f.renderNode = false;
     },
     Answer::Software, "render node"},
    {"ssh_forwarded_display", [](GpuProbe::Facts& f) { f.display = "localhost:10.0"; }, Answer::Software, "remote"},
    {"display_on_another_host", [](GpuProbe::Facts& f) { f.display = "studio.lan:0"; }, Answer::Software, "remote"},
    {"virtual_x_server_without_dri", [](GpuProbe::Facts& f) { f.x11DirectRendering = false; }, Answer::Software,
     "direct rendering"},
    {"mesa_told_to_draw_in_software", [](GpuProbe::Facts& f) { f.alwaysSoftware = "1"; }, Answer::Software,
     "LIBGL_ALWAYS_SOFTWARE"},
    {"always_software_off_is_ignored", [](GpuProbe::Facts& f) { f.alwaysSoftware = "0"; }, Answer::AskDriver, "driver"},
    {"gallium_llvmpipe_asked_for", [](GpuProbe::Facts& f) { f.galliumDriver = "llvmpipe"; }, Answer::Software,
     "llvmpipe"},
    {"loader_override_swrast", [](GpuProbe::Facts& f) { f.loaderOverride = "kms_swrast"; }, Answer::Software,
     "kms_swrast"},
    {"gallium_hardware_driver_asks", [](GpuProbe::Facts& f) { f.galliumDriver = "radeonsi"; }, Answer::AskDriver,
     "driver"},
    {"windows_uses_its_own_renderer",
     [](GpuProbe::Facts& f) {
         // The render node is taken away too: on Windows its absence must not lead to software.
         f.videoDriver = "windows";
         f.renderNode = false;
     },
     Answer::Hardware, "system"},
};

void PrintTo(const DecideCase& c, std::ostream* os) { *os << c.name; }

class GpuProbeDecide : public testing::TestWithParam<DecideCase> {};

TEST_P(GpuProbeDecide, AnswersWithoutTheDriverWherePlain) {
    // Built afresh for each case, so no change carries over to the next.
    GpuProbe::Facts facts = LocalGpuDesktop();
    GetParam().change(facts);
    const GpuProbe::Verdict v = GpuProbe::Decide(facts);
    EXPECT_EQ(v.answer, GetParam().answer) << v.why;
    // Only a part of the reason is compared, so the sentence around it may be reworded.
    EXPECT_NE(v.why.find(GetParam().why), std::string::npos) << "the log's reason was: " << v.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, GpuProbeDecide, testing::ValuesIn(kDecideCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platformtest
