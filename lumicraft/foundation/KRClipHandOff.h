#pragma once

// The session-bus names both programs use to hand a screen clip from the quick-print tool to the
// application and to answer it. Each program owns its service name while it runs.
namespace KRClipHandOff {

inline constexpr char kApplicationService[] = "com.varnel.Lumicraft";
inline constexpr char kToolService[] = "com.varnel.LumicraftTool";
inline constexpr char kApplicationPath[] = "/com/varnel/Lumicraft";
inline constexpr char kToolPath[] = "/com/varnel/LumicraftTool";
inline constexpr char kInterface[] = "com.varnel.Lumicraft";

// Tool -> application: ClipImage(a{sv}) with the keys below, emitted on kToolPath.
inline constexpr char kClipImageSignal[] = "ClipImage";
inline constexpr char kImagePathKey[] = "ImagePath";
inline constexpr char kClipLabelKey[] = "ClipLabel";
// Application -> tool: LumicraftTool_DidFinishLoad(), emitted on kApplicationPath, no arguments.
inline constexpr char kDidFinishLoadSignal[] = "LumicraftTool_DidFinishLoad";
// A second start of the application hands its links and files to the running one: Open(as).
inline constexpr char kOpenMethod[] = "Open";
// The error with which a quitting application refuses them.
inline constexpr char kQuittingError[] = "com.varnel.Lumicraft.Error.Quitting";
// Anyone -> tool: LumicraftTool_ShowClipView(), on kToolPath, brings up the tool's clip view.
inline constexpr char kShowClipViewSignal[] = "LumicraftTool_ShowClipView";
// A second start of the tool hands the files it was given to the running one: OpenFiles(as).
inline constexpr char kOpenFilesMethod[] = "OpenFiles";

// Launch arguments of the application started by the tool: the flags, then path and label.
inline constexpr char kToolFlag[] = "--lumicrafttool";
inline constexpr char kClipPrintFlag[] = "--clipprint";
// Launch argument of the tool: open the clip view at launch.
inline constexpr char kClipViewFlag[] = "--clipview";

}  // namespace KRClipHandOff
