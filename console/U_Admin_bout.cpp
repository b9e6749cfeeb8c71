// Running a bout: the bout start, the round clock, scores and penalties.
#include "U_Admin.h"

void TF_Admin::SB_Begin_PoedinokClick(QObject *) {}
void TF_Admin::SB_BeginClick(QObject *) {}
void TF_Admin::SB_PauseClick(QObject *) {}
void TF_Admin::SB_StopClick(QObject *) {}
void TF_Admin::Timer_roundTimer(QObject *) {}
void TF_Admin::ChBox_Round_2Click(QObject *) {}
void TF_Admin::ChBox_Round_3Click(QObject *) {}
void TF_Admin::ChBox_Round_4Click(QObject *) {}
void TF_Admin::ChBox_aka_vadza_ari_1Click(QObject *) {}
void TF_Admin::ChBox_aka_vadza_ari_2Click(QObject *) {}
void TF_Admin::ChBox_siro_vadza_ari_1Click(QObject *) {}
void TF_Admin::ChBox_siro_vadza_ari_2Click(QObject *) {}
void TF_Admin::ChBox_aka_chuiClick(QObject *) {}
void TF_Admin::ChBox_siro_chuiClick(QObject *) {}
void TF_Admin::ChBox_aka_Genten_1Click(QObject *) {}
void TF_Admin::ChBox_aka_Genten_2Click(QObject *) {}
void TF_Admin::ChBox_aka_Genten_3Click(QObject *) {}
void TF_Admin::ChBox_siro_Genten_1Click(QObject *) {}
void TF_Admin::ChBox_siro_Genten_2Click(QObject *) {}
void TF_Admin::ChBox_siro_Genten_3Click(QObject *) {}
