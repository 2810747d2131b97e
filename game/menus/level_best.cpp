/*
 * Turns a level's best star count into a row of filled and empty star pictures. The count is
 * looked up once, on creation, by the number of the Level on the same object.
 */
#include "game/menus/level_best.h"

#include "engine/core/runtime.h"
#include "engine/data/data_folder_service.h"
#include "engine/ui/image.h"
#include "game/menus/level.h"
#include "game/replay/run_stars.h"

namespace parkade {

void LevelBest::Created() {
    const Level* l = GetComponent<Level>();
    const DataFolderService* data = runtime().services().Find<DataFolderService>();
    // Without a Level or a data folder service the count is 0, which hides the row.
    ShowStars(l && data ? BestRunStars(data->folder(), l->LevelNo) : 0);
}

void LevelBest::ShowStars(int stars) {
    if (Row) Row->SetActive(stars > 0);
    const Ref<Image>* slots[] = {&Star1, &Star2, &Star3};
    // With 2 stars, slots 0 and 1 are filled and slot 2 is empty.
    for (int k = 0; k < 3; ++k)
        if (Image* star = slots[k]->get()) star->SetSprite(k < stars ? "star" : "star_empty");
}

void LevelBest::Reflect(TypeBuilder<LevelBest>& t) {
    t.field("Row", &LevelBest::Row);
    t.field("Star1", &LevelBest::Star1);
    t.field("Star2", &LevelBest::Star2);
    t.field("Star3", &LevelBest::Star3);
    t.method("ShowStars", &LevelBest::ShowStars);
}

}  // namespace parkade
