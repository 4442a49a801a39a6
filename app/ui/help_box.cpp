// app/ui/help_box.cpp: the About and help boxes, their placements kept in the profile's
// "SDlgDynamic" section.
#include "app/ui/help_box.h"

#include "app/core/app_session.h"
#include "app/core/profile_file.h"
#include "app/ui/varnoth_app.h"
#include "support/info_box_text.h"
#include "support/ui/info_box.h"

namespace varnoth {

// Gives the box a reader and a writer over the profile's "SDlgDynamic" section, keyed by
// placementKey, then shows it modally. The lambdas hold profile by reference, which holds only
// because ShowModal returns before this function does.
void ShowHelpBox(wxWindow* parent, AppSession& session, int topic, int title,
                 const std::string& placementKey) {
    ProfileFile& profile = session.Profile();
    BoxPlacements placements{
        [&profile](const std::string& key) -> std::optional<BoxRectangle> {
            BoxRectangle rect;
            // When GetStruct reports false, no rectangle is kept under key, so the reader answers
            // nullopt.
            if (profile.GetStruct("SDlgDynamic", key, rect.data(), sizeof rect))
                return rect;
            return std::nullopt;
        },
        [&profile](const std::string& key, const BoxRectangle& rect) {
            profile.WriteStruct("SDlgDynamic", key, rect.data(), sizeof rect);
        }};
    SDynAbout3 box(parent, kProgramVersion, kBuildDate, kBuildTime, "", topic, title, kTextHeader,
                   kTextTrailer, std::move(placements), placementKey,
                   session.Settings().dialogFontSize);
    box.ShowModal();
}

} // namespace varnoth
